// The printer-interface exports. After an exception each answers 0, whatever its other failures answer.
#include "ddi/class_factory.h"
#include "ddi/dispatcher.h"
#include "platform/guard.h"
#include "platform/module_lock.h"

using DDI::CKXInkDDI;

BOOL WINAPI DrvConvertDevMode(LPWSTR printerName, DEVMODEW* in, DEVMODEW* out, LONG* needed, DWORD mode) {
    return Guarded(0, [&] { return CKXInkDDI().DrvConvertDevMode(printerName, in, out, needed, mode); });
}

DWORD WINAPI DrvDeviceCapabilities(HANDLE printer, LPWSTR, WORD capability, void* out, DEVMODEW* devmode) {
    return Guarded(0, [&] { return CKXInkDDI().DrvDeviceCapabilities(printer, capability, out, devmode); });
}

LONG WINAPI DrvDevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter) {
    return Guarded(0, [&] { return CKXInkDDI().DrvDevicePropertySheets(info, parameter); });
}

LONG WINAPI DrvDocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter) {
    return Guarded(0, [&] { return CKXInkDDI().DrvDocumentPropertySheets(info, parameter); });
}

BOOL WINAPI DrvQueryColorProfile(HANDLE printer, DEVMODEW* devmode, ULONG mode, void* profile, ULONG* size,
                                 ULONG* flags) {
    return Guarded(FALSE,
                   [&] { return CKXInkDDI().DrvQueryColorProfile(printer, devmode, mode, profile, size, flags); });
}

BOOL WINAPI DrvQueryJobAttributes(HANDLE printer, DEVMODEW* devmode, DWORD level, BYTE* attributes) {
    return Guarded(FALSE, [&] { return CKXInkDDI().DrvQueryJobAttributes(printer, devmode, level, attributes); });
}

BOOL WINAPI DevQueryPrintEx(DEVQUERYPRINT_INFO* info) {
    return Guarded(FALSE, [&] { return CKXInkDDI().DevQueryPrintEx(info); });
}

int WINAPI DrvDocumentEvent(HANDLE printer, HDC, int escape, ULONG inSize, PVOID in, ULONG outSize, PVOID out) {
    return Guarded(0, [&] { return CKXInkDDI().DrvDocumentEvent(printer, escape, inSize, in, outSize, out); });
}

BOOL WINAPI DrvPrinterEvent(LPWSTR printerName, INT event, DWORD flags, LPARAM parameter) {
    return Guarded(FALSE, [&] { return CKXInkDDI().DrvPrinterEvent(printerName, event, flags, parameter); });
}

BOOL WINAPI DrvDriverEvent(DWORD event, DWORD level, LPBYTE driverInfo, LPARAM parameter) {
    return Guarded(FALSE, [&] { return CKXInkDDI().DrvDriverEvent(event, level, driverInfo, parameter); });
}

BOOL WINAPI DrvUpgradePrinter(DWORD level, LPBYTE upgradeInfo) {
    return Guarded(FALSE, [&] { return CKXInkDDI().DrvUpgradePrinter(level, upgradeInfo); });
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    return DDI::GetClassObject(clsid, iid, object);
}

STDAPI DllCanUnloadNow() {
    return IsModuleLocked() ? S_FALSE : S_OK;
}
