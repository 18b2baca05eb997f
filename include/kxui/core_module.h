/* The core module of the companion tools, which learns a printer's model and options. Each entry point is exported
   under the name in its comment; every call after "Initialize" takes its session. */
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* "Initialize": null on failure. */
typedef HANDLE WINAPI CORE_INITIALIZE(LPCWSTR printerName, DWORD mode);
/* "Release" */
typedef void WINAPI CORE_RELEASE(HANDLE session);
/* "CheckModelNameHasChanged", and the optional "PrintJobsExists" and "DeletePrintJobs" */
typedef int WINAPI CORE_ACTION(HANDLE session);
/* "UpdatePrinterInfo" (0 is success) and "UpdateCFGXFile" (0 is failure) */
typedef int WINAPI CORE_UPDATE(HANDLE session, int first, int second, int third);

/* "GetDWORDValue", "GetStringValueW", "GetStructValue": 1 is success. A string's size is in characters. */
typedef int WINAPI CORE_GET_DWORD(HANDLE session, DWORD id, DWORD subId, LPDWORD value);
typedef int WINAPI CORE_GET_STRING(HANDLE session, DWORD id, DWORD subId, LPWSTR text, DWORD size);
typedef int WINAPI CORE_GET_STRUCT(HANDLE session, DWORD id, DWORD subId, LPVOID buffer, DWORD size);
/* "SetDWORDValue", "SetStringValueW", "SetStructValue": 1 is success. */
typedef int WINAPI CORE_SET_DWORD(HANDLE session, DWORD id, DWORD subId, DWORD value);
typedef int WINAPI CORE_SET_STRING(HANDLE session, DWORD id, DWORD subId, LPCWSTR text);
typedef int WINAPI CORE_SET_STRUCT(HANDLE session, DWORD id, DWORD subId, LPCVOID buffer, DWORD size);

CORE_INITIALIZE Initialize;
CORE_RELEASE Release;
CORE_ACTION CheckModelNameHasChanged;
CORE_UPDATE UpdatePrinterInfo;
CORE_UPDATE UpdateCFGXFile;
CORE_GET_DWORD GetDWORDValue;
CORE_GET_STRING GetStringValueW;
CORE_GET_STRUCT GetStructValue;
CORE_SET_DWORD SetDWORDValue;
CORE_SET_STRING SetStringValueW;
CORE_SET_STRUCT SetStructValue;
CORE_ACTION PrintJobsExists;
CORE_ACTION DeletePrintJobs;

#ifdef __cplusplus
}
#endif
