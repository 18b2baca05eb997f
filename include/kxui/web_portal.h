/* The web-portal module: the library that "WebPortModule" in the driver's INI data file names. It knows the addresses
 * of the maker's web pages. */
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#define WP_LINK_INK_ORDER 2
#define WP_LINK_SUPPORT 6

/* Both answer a positive count when they found an address, which the caller gives back to WP_freeW. */
int WINAPI WP_GetURLW(DWORD linkKind, LPCWSTR modelName, LPCWSTR options, LPWSTR* url);
/* Optional, and preferred where it exists. */
int WINAPI WP_GetURL2W(DWORD linkKind, LPCWSTR printerName, LPCWSTR options, LPWSTR* url);
void WINAPI WP_freeW(LPWSTR url);

#ifdef __cplusplus
}
#endif
