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

/* The printer's status reply. The result is its size, or 0 and less for a failure. PrReleasePrinterStatus frees the
   reply of the two newer entries, GlobalFree that of the oldest. */
int WINAPI PrGetPrinterStatus3(LPCWSTR printerName, LPBYTE* reply, LPDWORD channel, HANDLE printer);
int WINAPI PrGetPrinterStatus2(LPCWSTR printerName, LPBYTE* reply, LPDWORD channel);
int WINAPI PrGetPrinterStatus(LPCSTR printerName, LPBYTE* reply);
void WINAPI PrReleasePrinterStatus(LPBYTE reply);

/* Results of the two channel checks; every other value is the remote channel too. */
#define PR_CHANNEL_ERROR (-1)
#define PR_CHANNEL_D4 0
#define PR_CHANNEL_REMOTE 1

int WINAPI PrCheckCurrentChannel(LPCWSTR printerName);
int WINAPI PrCheckCurrentChannel2(LPCWSTR printerName);

/* One command and its reply; 0 is success. Each has its own entry that frees the reply. */
int WINAPI PrSendReceiveD4Command(LPCWSTR printerName, LPBYTE command, DWORD length, LPBYTE* reply,
                                  LPDWORD replyLength);
int WINAPI PrSendReceiveRemoteCommand(LPCWSTR printerName, LPBYTE command, DWORD length, LPBYTE* reply,
                                      LPDWORD replyLength);
void WINAPI PrD4ReplyFree(LPBYTE reply);
void WINAPI PrRemoteReplyFree(LPBYTE reply);

/* The IEEE 1284 device ID. Without a buffer it only reports the size. */
BOOL WINAPI PrGetDeviceID(LPCWSTR printerName, LPSTR buffer, LPDWORD size);

/* PrGetPrinterUsage without a buffer: selector 0 reports the number of counters, selector 1 their size. With the
   buffer, a result that is not negative is success. */
#define PR_USAGE_SELECT_COUNT 0
#define PR_USAGE_SELECT_DATA 1
#define PR_USAGE_COUNT_REPORTED (-58)
#define PR_USAGE_SIZE_REPORTED (-57)
#define PR_USAGE_MINIMUM_SIZE 16

int WINAPI PrGetPrinterUsage(LPCWSTR printerName, DWORD selector, LPDWORD count, LPBYTE buffer, LPDWORD size);

/* The address of a page of the web portal; 0 is success. */
int WINAPI PrGetWebPortUrlForDriver(LPCWSTR printerName, DWORD kind, DWORD subKind, LPDWORD reserved, LPWSTR* url);
void WINAPI PrWebPortUrlFreeForDriver(LPWSTR url);

#ifdef __cplusplus
}
#endif
