// Where the list goes: this printer, another that the user chooses, or a text file.
#include "uiproc/dialogs/settings_list/settings_list_dialog.h"

#include <commdlg.h>

#include <cwchar>

#include "datamgr/conv_dev.h"
#include "uiproc/framework/context/temporary_snapshot.h"
#include "uiproc/framework/context/ui_manager.h"

namespace UIProc {

namespace {

constexpr size_t kFileNameCapacity = 260;

/// Builds the list and prints it; false when either could not be done.
bool PrintOn(HDC dc, const CDialogOutputSettings& dialog) {
    // The device context is tested here, so callers may pass the result of a failed creation and
    // simply get false.
    const auto lines = dialog.BuildSettingsList();
    return lines && dc && PrintSettingsList(dc, dialog.GetTitleText(), *lines, dialog.IsRightToLeftLayout());
}

struct PrinterSearch {
    HWND dialog;
    const wchar_t* name;
};

/// Removes the printer from one combo box of the print dialog, choosing the first entry where it was chosen.
BOOL CALLBACK RemoveFromCombo(HWND child, LPARAM data) {
    const auto& [dialog, name] = *reinterpret_cast<const PrinterSearch*>(data);
    wchar_t kind[16]{};
    // Each path returns TRUE, because FALSE would end the enumeration before the remaining combo
    // boxes were seen. A class name too long for the buffer is cut short and cannot match.
    if (!GetClassNameW(child, kind, std::size(kind)) || lstrcmpiW(kind, L"ComboBox") != 0) return TRUE;
    const LRESULT found =
        SendMessageW(child, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    if (found == CB_ERR) return TRUE;
    // Read before the deletion, which would clear the selection if it was on this entry.
    const bool wasSelected = SendMessageW(child, CB_GETCURSEL, 0, 0) == found;
    SendMessageW(child, CB_DELETESTRING, found, 0);
    if (wasSelected) {
        SendMessageW(child, CB_SETCURSEL, 0, 0);
        // CB_SETCURSEL sends no notification, so the print dialog is told by hand; otherwise it
        // would go on working with the printer just removed.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(child), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(child));
    }
    return TRUE;
}

/// Takes this printer out of the print dialog's printer lists.
UINT_PTR CALLBACK PrintDialogHook(HWND window, UINT message, WPARAM /*wParam*/, LPARAM lParam) {
    if (message != WM_INITDIALOG || !lParam) return 0;
    const auto* request = reinterpret_cast<const PRINTDLGW*>(lParam);
    // The search may live on the stack because EnumChildWindows returns only after the last
    // callback. The name belongs to the caller of PrintDlgW, which waits there while the dialog is
    // open.
    const PrinterSearch search{window, reinterpret_cast<const wchar_t*>(request->lCustData)};
    EnumChildWindows(window, RemoveFromCombo, reinterpret_cast<LPARAM>(&search));
    return 0;
}

/// A DEVNAMES block that names the first printer other than this one; null when there is none.
HGLOBAL NamesOfAnotherPrinter(const std::vector<const PRINTER_INFO_2W*>& printers, const std::wstring& own) {
    for (const PRINTER_INFO_2W* entry : printers) {
        const PRINTER_INFO_2W& printer = *entry;
        if (!printer.pPrinterName || own == printer.pPrinterName) continue;
        const std::wstring driver = printer.pDriverName ? printer.pDriverName : L"";
        const std::wstring device = printer.pPrinterName;
        const std::wstring port = printer.pPortName ? printer.pPortName : L"";
        // DEVNAMES offsets count characters from the start of the block, and the header's four
        // WORDs take up 4 of them. With names of 5, 7 and 4 characters the offsets are 4, 10 and
        // 18, and the block holds 23 characters, three of them terminators.
        constexpr size_t kHeader = sizeof(DEVNAMES) / sizeof(wchar_t);
        const size_t characters = kHeader + driver.size() + device.size() + port.size() + 3;
        // The print dialog expects a movable global block, which GHND gives, filled with zeros.
        // The caller owns the returned handle and must free it.
        HGLOBAL block = GlobalAlloc(GHND, characters * sizeof(wchar_t));
        auto* names = block ? static_cast<DEVNAMES*>(GlobalLock(block)) : nullptr;
        if (!names) return block;
        auto* text = reinterpret_cast<wchar_t*>(names);
        names->wDriverOffset = static_cast<WORD>(kHeader);
        names->wDeviceOffset = static_cast<WORD>(names->wDriverOffset + driver.size() + 1);
        names->wOutputOffset = static_cast<WORD>(names->wDeviceOffset + device.size() + 1);
        // Zero means that the names do not claim to be those of the default printer.
        names->wDefault = 0;
        wmemcpy(text + names->wDriverOffset, driver.c_str(), driver.size() + 1);
        wmemcpy(text + names->wDeviceOffset, device.c_str(), device.size() + 1);
        wmemcpy(text + names->wOutputOffset, port.c_str(), port.size() + 1);
        GlobalUnlock(block);
        return block;
    }
    return nullptr;
}

}  // namespace

bool COutputMyselfRadio::OnInitDialog() {
    SetChecked(true);
    return true;
}

// The dialog's OnApply calls this on its live controls and stops at the first false, so a radio
// button that is not checked has to answer true and do nothing. Declining the message gives false,
// as a failure does.
bool COutputMyselfRadio::OnApply() {
    auto* dialog = Owner();
    if (!IsChecked()) return true;
    if (!dialog || !Manager() || !Model() || !Hub()) return false;
    const std::wstring source = ElementName(fid::kInputBin, Manager()->GetValue(fid::kInputBin));
    if (ShowControlMessage(settings_list_message::kPrintOnThisPrinter, {source}) != IDOK) return false;
    const PRINTER_INFO_2W* printer = Hub()->GetPrinterInfo2();
    ConvDev::CConvDevInk* converter = Hub()->GetConvDev();
    // The list is built here only to see that it can be; PrintOn builds it again. A failure thus
    // ends the work before a snapshot or a device context exists.
    if (!printer || !converter || !dialog->BuildSettingsList()) return false;

    // The DEVMODE carries the settings of the sheet, which the list's own changes must not disturb.
    const int level = dialog->GetSnapshotLevel() + 2;
    // No return lies between here and DeleteSnapshot, so the settings are put back and the level
    // is released whether or not printing worked. Keep it so when adding checks.
    Manager()->SaveSnapshot(level);
    auto devmode = converter->ModelToDevmode();
    const UniqueDC dc(CreateDCW(printer->pDriverName, printer->pPrinterName, printer->pPortName,
                                reinterpret_cast<const DEVMODEW*>(&devmode)));
    const bool printed = PrintOn(dc.get(), *dialog);
    Manager()->RestoreSnapshot(level);
    Manager()->DeleteSnapshot(level);
    return printed;
}

COutputSelectPrinterRadio::COutputSelectPrinterRadio(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info,
                                                     CUIDataPackageCommon* package)
    : COwnedCtrl(dialog, info, package) {
    DWORD needed = 0, count = 0;
    const DWORD kinds = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    // The first call only asks for the size in bytes; the second fills the buffer. With no
    // printers the size stays 0 and printers_ stays empty.
    EnumPrintersW(kinds, nullptr, 2, nullptr, 0, &needed, &count);
    buffer_.resize(needed);
    if (needed == 0 || !EnumPrintersW(kinds, nullptr, 2, buffer_.data(), needed, &needed, &count)) return;
    const auto* records = reinterpret_cast<const PRINTER_INFO_2W*>(buffer_.data());
    // These pointers, and the strings inside the records, point into buffer_, so it must not be
    // resized or replaced while printers_ is in use.
    for (DWORD i = 0; i < count; ++i) printers_.push_back(&records[i]);
}

bool COutputSelectPrinterRadio::OnApply() {
    auto* dialog = Owner();
    if (!IsChecked()) return true;
    const PRINTER_INFO_2W* printer = dialog && Hub() ? Hub()->GetPrinterInfo2() : nullptr;
    if (!printer || !printer->pPrinterName) return false;
    const std::wstring own = printer->pPrinterName;

    wchar_t standard[kFileNameCapacity]{};
    DWORD length = std::size(standard);
    // Without names the print dialog starts on the default printer. If that is this printer, which
    // the hook takes out of the lists, another one is named to start on.
    const bool isDefault = GetDefaultPrinterW(standard, &length) && own == standard;
    PRINTDLGW request{.lStructSize = sizeof(PRINTDLGW),
                      .hwndOwner = dialog->GetHwnd(),
                      .hDevNames = isDefault ? NamesOfAnotherPrinter(printers_, own) : nullptr,
                      .Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_ENABLEPRINTHOOK |
                               PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE,
                      .nFromPage = 1,
                      .nToPage = 1,
                      .nMinPage = 1,
                      .nMaxPage = 1,
                      .nCopies = 1,
                      .lCustData = reinterpret_cast<LPARAM>(own.c_str()),
                      .lpfnPrintHook = PrintDialogHook};
    const bool chosen = PrintDlgW(&request);
    // PrintDlgW returns zero for a cancelled dialog as well as for an error, and both end as false
    // without printing.
    const bool printed = chosen && PrintOn(request.hDC, *dialog);
    // The cleanup runs on success and on cancel alike, after PrintOn has finished with the
    // context. The handles are taken from the request because the dialog may have created or
    // replaced them.
    if (request.hDC) DeleteDC(request.hDC);
    if (request.hDevMode) GlobalFree(request.hDevMode);
    if (request.hDevNames) GlobalFree(request.hDevNames);
    return printed;
}

bool COutputFileRadio::OnApply() {
    auto* dialog = Owner();
    if (!IsChecked()) return true;
    if (!dialog || !Manager() || !Resource()) return false;
    // Built before the file dialog opens, so the user is not asked for a name when there is no
    // list to write.
    const auto lines = dialog->BuildSettingsList();
    if (!lines) return false;
    const std::wstring title = dialog->GetTitleText();
    const OutputFileIds& ids = Manager()->GetOutputFileIds();

    wchar_t path[kFileNameCapacity]{};
    // The title is the suggested file name. Copying at most 259 characters leaves the last zero of
    // the cleared buffer as terminator, even for a longer title.
    wcsncpy(path, title.c_str(), kFileNameCapacity - 1);
    // The filter's parts are divided by '|' in the resource, by zeros in the dialog.
    std::wstring filter = Resource()->LoadResString(ids.fileFilter).value_or(L"");
    for (wchar_t& character : filter) {
        if (character == L'|') character = L'\0';
    }
    // The file dialog reads pairs of strings until it meets an empty one, so the filter has to end
    // in two zeros.
    filter.append(2, L'\0');
    const std::wstring caption = Resource()->LoadResString(ids.saveDialogTitle).value_or(L"");
    OPENFILENAMEW request{.lStructSize = sizeof(OPENFILENAMEW),
                          .hwndOwner = dialog->GetHwnd(),
                          .lpstrFilter = filter.c_str(),
                          .lpstrFile = path,
                          .nMaxFile = static_cast<DWORD>(kFileNameCapacity),
                          .lpstrTitle = caption.c_str(),
                          .Flags = OFN_OVERWRITEPROMPT,
                          .lpstrDefExt = L"txt"};
    // Zero means cancelled or failed; either way nothing is written and the dialog's OnApply
    // reports false.
    if (!GetSaveFileNameW(&request)) return false;
    return WriteSettingsFile(path, title, *lines);
}

}  // namespace UIProc
