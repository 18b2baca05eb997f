/* The status library: the maker's module that talks to the printer for the status monitor.
   The driver loads it by path for each use, and finds its entry points by name. */
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The level of QSM_GetInfoW that gives a QSM_INFO_3W. */
#define QSM_INFO_LEVEL 3

/* Results of QSM_GetInfoW. */
#define QSM_STATE_UNSUPPORTED (-2) /* the printer has no use for a monitor */
#define QSM_STATE_ERROR (-1)
#define QSM_STATE_ABSENT 0
#define QSM_STATE_INSTALLED 1
#define QSM_STATE_OTHER_MONITOR 2
#define QSM_STATE_INCOMPLETE 3

/* The installed status monitor. The texts follow the record in the same buffer; programs are bare file names in the
   driver's folder. */
typedef struct QSM_INFO_3W {
    LPWSTR identity;
    LPWSTR mainProgram;
    LPWSTR secondProgram;
    LPWSTR serviceProgram;
    LPWSTR identityProgram;
    LPWSTR reserved20;
    DWORD generation; /* 1 or 2 */
    LPWSTR reserved28;
    LPWSTR statusLibrary;
} QSM_INFO_3W;

/* Without a buffer it only reports the size needed. */
int WINAPI QSM_GetInfoW(LPCWSTR printerName, LPCWSTR driverName, DWORD level, LPBYTE buffer, DWORD size,
                        LPDWORD needed);

#ifdef __cplusplus
}
#endif
