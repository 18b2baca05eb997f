/* The communication module of a networked printer, which keeps a print queue on its server. */
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* "QCDServerQueue": shows the print log of the printer's server queue, owned by that window. */
typedef void WINAPI QCD_SERVER_QUEUE(LPCWSTR printerName, HWND owner);

#ifdef __cplusplus
}
#endif
