/* The maintenance-utility library and the panel-setting library. Only the low 16 bits of a result count. */
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A maintenance command, exported as its name followed by "W" or, with the printer's handle, by "ExW":
   UtPrintNozzleTestPattern, UtCleanHead, UtAlignGap, UtAbsInkRep, UtAutoCleanHead, UtCleanRoller, UtPowerInkFlush and,
   in the plain form only, UtAlignCutter and UtCleanCutter. 0 is success. */
typedef DWORD WINAPI UT_COMMAND(LPCWSTR printerName, LPCWSTR driverName, DWORD reserved, LPCWSTR modelName);
typedef DWORD WINAPI UT_COMMAND_EX(HANDLE printer, LPCWSTR printerName, LPCWSTR driverName, DWORD reserved,
                                   LPCWSTR modelName);

/* "UtGetBRSResponseW" and "UtGetBRSResponseExW". 0 is success. */
typedef DWORD WINAPI UT_BRS_RESPONSE(LPCWSTR printerName, LPCWSTR driverName, DWORD reserved, LPCWSTR modelName,
                                     LPCWSTR driverKey, ULONG_PTR argument);
typedef DWORD WINAPI UT_BRS_RESPONSE_EX(HANDLE printer, LPCWSTR printerName, LPCWSTR driverName, DWORD reserved,
                                        LPCWSTR modelName, LPCWSTR driverKey, ULONG_PTR argument);

/* "UtPanelSet" of the panel-setting library. 1 is success. */
typedef DWORD WINAPI UT_PANEL_SET(LPCWSTR printerName, LPCWSTR driverName, DWORD reserved, LPCWSTR modelName,
                                  HANDLE printer);

UT_COMMAND UtPrintNozzleTestPatternW, UtCleanHeadW, UtAlignGapW, UtAbsInkRepW, UtAutoCleanHeadW, UtCleanRollerW,
    UtPowerInkFlushW, UtAlignCutterW, UtCleanCutterW;
UT_COMMAND_EX UtPrintNozzleTestPatternExW, UtCleanHeadExW, UtAlignGapExW, UtAbsInkRepExW, UtAutoCleanHeadExW,
    UtCleanRollerExW, UtPowerInkFlushExW;
UT_BRS_RESPONSE UtGetBRSResponseW;
UT_BRS_RESPONSE_EX UtGetBRSResponseExW;
UT_PANEL_SET UtPanelSet;

#ifdef __cplusplus
}
#endif
