#include "harness/sheets.h"

#include <commctrl.h>

#include <stdexcept>

#include "platform/driver_interface.h"
#include "platform/module_instance.h"

namespace harness {
namespace {

bool Show(SheetCallback callback, void* header) {
    const UniqueModule host(LoadLibraryW((ProgramFolder() + L"\\compstui.dll").c_str()));
    DWORD result = CPSUI_CANCEL;
    const auto show = EXPORT_OF(host.get(), CommonPropertySheetUIW);
    Require(show(nullptr, reinterpret_cast<PFNPROPSHEETUI>(callback), reinterpret_cast<LPARAM>(header), &result) >= 0,
            "open the sheet");
    return result == CPSUI_OK;
}

/// The driver's entry, in its DLL or in this program.
template <class Entry>
Entry EntryOf(HMODULE dll, Entry inProcess, const char* name, const SheetOptions& options) {
    if (!options.inProcess) return reinterpret_cast<Entry>(ExportAddress(dll, name));
    if (!ModuleInstance()) SetModuleInstance(GetModuleHandleW(nullptr));
    return inProcess;
}

}  // namespace

std::optional<Bytes> ShowPreferences(HMODULE dll, HANDLE printer, std::wstring name, SheetOptions options) {
    const auto entry = EntryOf(dll, &DrvDocumentPropertySheets, "DrvDocumentPropertySheets", options);
    DOCUMENTPROPERTYHEADER header{.cbSize = sizeof header, .hPrinter = printer, .pszPrinterName = name.data()};
    Require(entry(nullptr, reinterpret_cast<LPARAM>(&header)) > 0, "ask for the DEVMODE's size");

    Bytes out(header.cbOut);
    header.pdmOut = reinterpret_cast<DEVMODEW*>(out.data());
    header.fMode = DM_IN_PROMPT | DM_OUT_BUFFER | (options.permission ? 0 : DM_NOPERMISSION) |
                   (options.userDefault ? DM_USER_DEFAULT : 0);
    if (!options.devmode.empty()) {
        header.pdmIn = reinterpret_cast<DEVMODEW*>(options.devmode.data());
        header.fMode |= DM_IN_BUFFER;
    }
    Show(entry, &header);
    if (out == Bytes(out.size())) return std::nullopt;
    return out;
}

bool ShowProperties(HMODULE dll, HANDLE printer, std::wstring name, const SheetOptions& options) {
    DEVICEPROPERTYHEADER header{.cbSize = sizeof header,
                                .Flags = options.permission ? WORD{0} : DPS_NOPERMISSION,
                                .hPrinter = printer,
                                .pszPrinterName = name.data()};
    return Show(EntryOf(dll, &DrvDevicePropertySheets, "DrvDevicePropertySheets", options), &header);
}

LRESULT CALLBACK CancelOnActivation(int code, WPARAM wParam, LPARAM lParam) {
    // The hook also sees the activation of the window that takes over when a sheet closes, which may be another
    // program's on the same desktop: only this thread's own sheets are cancelled.
    if (code == HCBT_ACTIVATE) {
        const HWND sheet = GetAncestor(reinterpret_cast<HWND>(wParam), GA_ROOTOWNER);
        if (sheet && GetWindowThreadProcessId(sheet, nullptr) == GetCurrentThreadId()) {
            PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

Preferences::Preferences(const TestPrinter& printer, const SheetOptions& options) {
    Start([this, &printer, options] {
        result_ = ShowPreferences(printer.dll(), printer.handle(), printer.name(), options);
    });
}

Bytes Preferences::Finish() {
    Ok();
    if (IsOpen()) throw std::runtime_error("the sheet stays open: " + Utf8(Message()));
    if (!result_) throw std::runtime_error("the sheet handed no DEVMODE back");
    return *result_;
}

Properties::Properties(const TestPrinter& printer, const SheetOptions& options)
    : UiDriver([&printer, options] { ShowProperties(printer.dll(), printer.handle(), printer.name(), options); }) {}

}  // namespace harness
