#pragma once

#include <string_view>

#include "platform/driver_interface.h"

namespace DDI {

/// Serves one call of a printer-interface export: it checks the arguments and chooses the operation. Each entry is
/// defined in the file of its subject. Nothing lives from one call to the next.
class CKXInkDDI {
public:
    BOOL DrvConvertDevMode(const wchar_t* printerName, const DEVMODEW* in, DEVMODEW* out, LONG* needed, DWORD mode);
    DWORD DrvDeviceCapabilities(HANDLE printer, WORD capability, void* out, const DEVMODEW* devmode);
    LONG DrvDevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter);
    LONG DrvDocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter);
    BOOL DrvQueryColorProfile(HANDLE printer, const DEVMODEW* devmode, ULONG mode, void* profile, ULONG* size,
                              ULONG* flags);
    BOOL DrvQueryJobAttributes(HANDLE printer, DEVMODEW* devmode, DWORD level, BYTE* attributes);
    BOOL DevQueryPrintEx(DEVQUERYPRINT_INFO* info);
    /// One of the DOCUMENTEVENT_ codes: 1 done, 0 not handled, -1 failed.
    int DrvDocumentEvent(HANDLE printer, int escape, ULONG inSize, void* in, ULONG outSize, void* out);
    BOOL DrvPrinterEvent(const wchar_t* printerName, int event, DWORD flags, LPARAM parameter);
    BOOL DrvDriverEvent(DWORD event, DWORD level, BYTE* driverInfo, LPARAM parameter);
    BOOL DrvUpgradePrinter(DWORD level, BYTE* upgradeInfo);

private:
    /// Asks the queue until it once says yes.
    bool IsPerformanceLogEnabled(HANDLE printer);
    /// Writes a line of the performance trace when the queue asks for one. Keeps the thread's last error.
    void Trace(HANDLE printer, std::wstring_view message);

    bool performanceLog_ = false;
};

}  // namespace DDI
