/* The communication module of a networked printer, which keeps a print queue on its server. */
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* "QCDServerQueue": shows the print log of the printer's server queue, owned by that window. */
typedef void WINAPI QCD_SERVER_QUEUE(LPCWSTR printerName, HWND owner);

/* "QCDAuthenticate": asks the user, owned by that window and in that language, to prove that they may change the
   printer's destination (purpose 2). 0 when they did. */
typedef int WINAPI QCD_AUTHENTICATE(HWND owner, WORD language, DWORD purpose, LPCWSTR printerName, LPCWSTR driverName);

#ifdef __cplusplus
}
#endif
