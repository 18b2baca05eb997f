// Stands in front of kxui.dll, in the same driver folder, for programs that reach the driver through Wine's
// spooler. Wine calls the driver without a printer handle where Windows gives one; this module opens the queue by
// its name for the length of the call, or of the sheet, and hands everything on unchanged.

#include <map>
#include <string>

#include "platform/driver_interface.h"

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's name for the module's own image
extern "C" IMAGE_DOS_HEADER __ImageBase;  // NOLINT(bugprone-reserved-identifier): the linker's name for the image

namespace {

HMODULE Driver() {
    static const HMODULE driver = [] {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(reinterpret_cast<HMODULE>(&__ImageBase), path, MAX_PATH);
        std::wstring folder = path;
        folder.resize(folder.find_last_of(L'\\') + 1);
        return LoadLibraryW((folder + L"kxui.dll").c_str());
    }();
    return driver;
}

template <class Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(Driver(), name)));
}
// NOLINTNEXTLINE(bugprone-macro-parentheses): a function's name, which is also made into its text
#define REAL(function) Real<decltype(&function)>(#function)

HANDLE OpenByName(const wchar_t* name) {
    HANDLE printer = nullptr;
    return name && OpenPrinterW(const_cast<wchar_t*>(name), &printer, nullptr) ? printer : nullptr;
}

/// The queues opened for sheets that are up, by their header.
std::map<const void*, HANDLE>& OpenedForSheets() {
    static std::map<const void*, HANDLE> opened;
    return opened;
}

/// A sheet's callback, or the call without a sheet, with a printer handle in the header.
template <class Header>
LONG WithHandle(LONG(WINAPI* real)(PROPSHEETUI_INFO*, LPARAM), PROPSHEETUI_INFO* info, LPARAM parameter) {
    if (!real) return -1;
    auto* header = reinterpret_cast<Header*>(info ? info->lParamInit : parameter);
    if (!header || header->cbSize < sizeof(Header) || (header->hPrinter && !OpenedForSheets().contains(header))) {
        return real(info, parameter);
    }
    if (!info) {
        header->hPrinter = OpenByName(header->pszPrinterName);
        const LONG result = real(info, parameter);
        if (header->hPrinter) ClosePrinter(header->hPrinter);
        header->hPrinter = nullptr;
        return result;
    }
    if (!header->hPrinter) {
        header->hPrinter = OpenByName(header->pszPrinterName);
        if (header->hPrinter) OpenedForSheets()[header] = header->hPrinter;
    }
    const LONG result = real(info, parameter);
    if (info->Reason == PROPSHEETUI_REASON_DESTROY && OpenedForSheets().contains(header)) {
        ClosePrinter(OpenedForSheets()[header]);
        OpenedForSheets().erase(header);
        header->hPrinter = nullptr;
    }
    return result;
}

}  // namespace

DWORD WINAPI DrvDeviceCapabilities(HANDLE printer, PWSTR device, WORD capability, void* output, DEVMODEW* devmode) {
    const auto real = REAL(DrvDeviceCapabilities);
    if (!real) return GDI_ERROR;
    if (printer) return real(printer, device, capability, output, devmode);
    const HANDLE named = OpenByName(device);
    const DWORD result = real(named, device, capability, output, devmode);
    if (named) ClosePrinter(named);
    return result;
}

LONG WINAPI DrvDocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter) {
    return WithHandle<DOCUMENTPROPERTYHEADER>(REAL(DrvDocumentPropertySheets), info, parameter);
}

LONG WINAPI DrvDevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM parameter) {
    return WithHandle<DEVICEPROPERTYHEADER>(REAL(DrvDevicePropertySheets), info, parameter);
}

BOOL WINAPI DrvDriverEvent(DWORD event, DWORD level, BYTE* info, LPARAM parameter) {
    const auto real = REAL(DrvDriverEvent);
    return real && real(event, level, info, parameter);
}

BOOL WINAPI DrvPrinterEvent(PWSTR printer, int event, DWORD flags, LPARAM parameter) {
    const auto real = REAL(DrvPrinterEvent);
    return real && real(printer, event, flags, parameter);
}

BOOL WINAPI DrvConvertDevMode(PWSTR printer, DEVMODEW* in, DEVMODEW* out, LONG* size, DWORD mode) {
    const auto real = REAL(DrvConvertDevMode);
    return real && real(printer, in, out, size, mode);
}

int WINAPI DrvDocumentEvent(HANDLE printer, HDC dc, int escape, ULONG inSize, void* in, ULONG outSize, void* out) {
    const auto real = REAL(DrvDocumentEvent);
    return real ? real(printer, dc, escape, inSize, in, outSize, out) : -1;
}
