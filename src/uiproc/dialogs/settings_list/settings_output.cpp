#include "uiproc/dialogs/settings_list/settings_output.h"

#include <commdlg.h>

#include <cwchar>
#include <utility>

#include "datamgr/conv_dev.h"
#include "platform/handles.h"
#include "uiproc/framework/context/temporary_snapshot.h"
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/controls/paper/quality_names.h"

namespace UIProc {

using UICore::Fid;

namespace {

constexpr wchar_t kDocumentName[] = L"SETTING_INFO";
constexpr wchar_t kSeparator[] = L" : ";
constexpr wchar_t kNoValue[] = L"-";
constexpr int kTitlePoints = 16;
constexpr int kLinePoints = 12;
constexpr size_t kFileNameCapacity = 260;

UniqueFont ListFont(HDC dc, int points, LONG weight) {
    LOGFONTW font{};
    SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0);
    font.lfHeight = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
    font.lfWidth = 0;
    font.lfWeight = weight;
    return UniqueFont(CreateFontIndirectW(&font));
}

CDialogOutputSettings* OutputDialog(const CComCtrl& control) {
    return dynamic_cast<CDialogOutputSettings*>(control.GetParentDialog());
}

/// Builds the list and prints it; false when either could not be done.
bool PrintOn(HDC dc, const CDialogOutputSettings& dialog) {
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
    if (!GetClassNameW(child, kind, std::size(kind)) || lstrcmpiW(kind, L"ComboBox") != 0) return TRUE;
    const LRESULT found =
        SendMessageW(child, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    if (found == CB_ERR) return TRUE;
    const bool wasSelected = SendMessageW(child, CB_GETCURSEL, 0, 0) == found;
    SendMessageW(child, CB_DELETESTRING, found, 0);
    if (wasSelected) {
        SendMessageW(child, CB_SETCURSEL, 0, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(child), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(child));
    }
    return TRUE;
}

/// Takes this printer out of the print dialog's printer lists.
UINT_PTR CALLBACK PrintDialogHook(HWND window, UINT message, WPARAM /*wParam*/, LPARAM lParam) {
    if (message != WM_INITDIALOG || !lParam) return 0;
    const auto* request = reinterpret_cast<const PRINTDLGW*>(lParam);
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
        constexpr size_t kHeader = sizeof(DEVNAMES) / sizeof(wchar_t);
        const size_t characters = kHeader + driver.size() + device.size() + port.size() + 3;
        HGLOBAL block = GlobalAlloc(GHND, characters * sizeof(wchar_t));
        auto* names = block ? static_cast<DEVNAMES*>(GlobalLock(block)) : nullptr;
        if (!names) return block;
        auto* text = reinterpret_cast<wchar_t*>(names);
        names->wDriverOffset = static_cast<WORD>(kHeader);
        names->wDeviceOffset = static_cast<WORD>(names->wDriverOffset + driver.size() + 1);
        names->wOutputOffset = static_cast<WORD>(names->wDeviceOffset + device.size() + 1);
        names->wDefault = 0;
        wmemcpy(text + names->wDriverOffset, driver.c_str(), driver.size() + 1);
        wmemcpy(text + names->wDeviceOffset, device.c_str(), device.size() + 1);
        wmemcpy(text + names->wOutputOffset, port.c_str(), port.size() + 1);
        GlobalUnlock(block);
        return block;
    }
    return nullptr;
}

/// The frame of the property sheet that the dialog is opened over, through the sub-dialogs between them: the root
/// of the page that opened the first of them. Windows and Wine differ in whether a dialog opened from a page is
/// owned by the page or by its frame; both lead there.
HWND SheetFrameOf(HWND dialog) {
    HWND window = GetParent(dialog);
    while (window) {
        if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) return GetAncestor(window, GA_ROOT);
        if (!dynamic_cast<CDialogCommon*>(CWndBaseCommon::FromWindow(window))) return window;
        window = GetWindow(window, GW_OWNER);
    }
    return nullptr;
}

}  // namespace

bool PrintSettingsList(HDC dc, const std::wstring& title, const std::vector<std::wstring>& lines, bool rightToLeft) {
    const DOCINFOW document{.cbSize = sizeof(DOCINFOW), .lpszDocName = kDocumentName};
    if (StartDocW(dc, &document) <= 0) return false;
    if (StartPage(dc) <= 0) {
        EndDoc(dc);
        return false;
    }
    const UINT alignment = GetTextAlign(dc);
    UINT format = DT_WORDBREAK | DT_NOPREFIX;
    if (rightToLeft) {
        SetTextAlign(dc, TA_RTLREADING | TA_RIGHT);
        format |= DT_RTLREADING | DT_RIGHT;
    }
    const int offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX), offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    const RECT printable{offsetX, offsetY, GetDeviceCaps(dc, HORZRES) - offsetX, GetDeviceCaps(dc, VERTRES) - offsetY};

    // Measures a text at the top of `at`, and draws it there.
    const auto draw = [&](const std::wstring& text, RECT& at) {
        RECT measured = at;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, format | DT_CALCRECT);
        measured.left = at.left;
        measured.right = at.right;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, format);
        return measured;
    };

    bool pagesDone = true;
    RECT at = printable;
    {
        const UniqueFont font = ListFont(dc, kTitlePoints, FW_BOLD);
        const HGDIOBJ before = SelectObject(dc, font.get());
        at.top = draw(title, at).bottom;
        SelectObject(dc, before);
    }
    const UniqueFont font = ListFont(dc, kLinePoints, FW_NORMAL);
    const HGDIOBJ before = SelectObject(dc, font.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    at.top += metrics.tmHeight;
    for (const std::wstring& line : lines) {
        RECT measured = at;
        const std::wstring text = line.empty() ? L" " : line;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, format | DT_CALCRECT);
        if (measured.bottom > printable.bottom && at.top > printable.top) {
            pagesDone = EndPage(dc) > 0 && StartPage(dc) > 0 && pagesDone;
            SelectObject(dc, font.get());  // a new page starts with the device context's defaults
            at.top = printable.top;
        }
        at.top = draw(text, at).bottom;
    }
    SelectObject(dc, before);
    pagesDone = EndPage(dc) > 0 && pagesDone;
    const bool ended = EndDoc(dc) > 0;
    SetTextAlign(dc, alignment);
    return pagesDone && ended;
}

bool WriteSettingsFile(const std::wstring& path, const std::wstring& title, const std::vector<std::wstring>& lines) {
    const HANDLE opened = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return false;
    const UniqueHandle file(opened);
    std::wstring text = L"\xFEFF" + title + L"\r\n";
    for (const std::wstring& line : lines) text += line + L"\r\n";
    const auto bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    DWORD written = 0;
    return WriteFile(file.get(), text.data(), bytes, &written, nullptr) && written == bytes;
}

// ---- the dialog

bool CDialogOutputSettings::OnInitDialog() {
    // The sheet stays out of reach while the list is made. A frame that was disabled already (by the modal loop
    // of this dialog or of one below it) is left for whoever disabled it, and so is the application behind it.
    const HWND frame = SheetFrameOf(GetHwnd());
    if (frame && IsWindowEnabled(frame)) {
        disabledFrame_ = frame;
        EnableWindow(frame, FALSE);
    }
    return true;
}

bool CDialogOutputSettings::OnDestroy() {
    if (disabledFrame_) EnableWindow(std::exchange(disabledFrame_, nullptr), TRUE);
    return true;
}

bool CDialogOutputSettings::OnApply() {
    for (CComCtrl* control : LiveControls()) {
        if (!control->OnApply()) return false;
    }
    return true;
}

bool CDialogOutputSettings::IsRightToLeftLayout() const {
    return GetHwnd() && (GetWindowLongW(GetHwnd(), GWL_EXSTYLE) & (WS_EX_RTLREADING | WS_EX_LAYOUTRTL));
}

std::wstring CDialogOutputSettings::GetTitleText() const {
    const PRINTER_INFO_2W* printer = Hub() ? Hub()->GetPrinterInfo2() : nullptr;
    const std::wstring driver = printer && printer->pDriverName ? printer->pDriverName : L"";
    const auto title =
        Resource() && Manager() ? Resource()->LoadResString(Manager()->GetOutputFileIds().title) : std::nullopt;
    return driver + L" " + title.value_or(L"");
}

std::wstring CDialogOutputSettings::ResolutionText() const {
    auto* model = Model();
    const auto resolution = model->CurrentElement(fid::kResolution);
    if (!resolution) return kNoValue;
    std::wstring name;
    if (qualityNames_) {
        const auto& table = Manager()->GetQualityNameIds().secondTable;
        const auto position = FindResolutionIndex(*resolution, Hub());
        if (position && *position >= 0 && *position < std::ssize(table)) {
            name = Resource()->LoadResString(table[*position]).value_or(L"");
        }
    } else {
        name = Resource()->GetDisplayElementName(fid::kResolution, *resolution).value_or(L"");
    }
    wchar_t id[16]{};
    swprintf(id, std::size(id), L"(%d)", static_cast<int>(*resolution));
    return name + id;
}

std::optional<std::vector<std::wstring>> CDialogOutputSettings::BuildSettingsList() const {
    auto* model = Model();
    if (!model || !Resource() || !Manager()) return std::nullopt;
    std::vector<std::wstring> lines{L""};
    for (const auto& key : model->GetFunctionKeys(UICore::FunctionOrder::kByPriority)) {
        const Fid fid = key.GetFid();
        // Passwords count as excluded whatever the model says.
        if (model->IsExcludedFromPresets(fid) || model->IsHiddenFromSettingsList(fid)) continue;
        const std::wstring name = Resource()->GetFunctionName(fid).value_or(L"");
        std::wstring value = kNoValue;
        if (fid == fid::kResolution) {
            value = ResolutionText();
        } else if (const auto text = Manager()->GetValueText(fid)) {
            value = *text;
        }
        lines.push_back(name + kSeparator + value);
    }
    return lines;
}

// ---- the three destinations

bool COutputMyselfRadio::OnInitDialog() {
    SetChecked(true);
    return true;
}

bool COutputMyselfRadio::OnApply() {
    auto* dialog = OutputDialog(*this);
    if (!IsChecked()) return true;
    if (!dialog || !Manager() || !Model() || !Hub()) return false;
    const std::wstring source = ElementName(fid::kInputBin, Manager()->GetValue(fid::kInputBin));
    if (ShowControlMessage(settings_list_message::kPrintOnThisPrinter, {source}) != IDOK) return false;
    const PRINTER_INFO_2W* printer = Hub()->GetPrinterInfo2();
    ConvDev::CConvDevInk* converter = Hub()->GetConvDev();
    if (!printer || !converter || !dialog->BuildSettingsList()) return false;

    // The DEVMODE carries the settings of the sheet, which the list's own changes must not disturb.
    const int level = dialog->GetSnapshotLevel() + 2;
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
    : CRadio(dialog, info, package) {
    DWORD needed = 0, count = 0;
    const DWORD kinds = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    EnumPrintersW(kinds, nullptr, 2, nullptr, 0, &needed, &count);
    buffer_.resize(needed);
    if (needed == 0 || !EnumPrintersW(kinds, nullptr, 2, buffer_.data(), needed, &needed, &count)) return;
    const auto* records = reinterpret_cast<const PRINTER_INFO_2W*>(buffer_.data());
    for (DWORD i = 0; i < count; ++i) printers_.push_back(&records[i]);
}

bool COutputSelectPrinterRadio::OnApply() {
    auto* dialog = OutputDialog(*this);
    if (!IsChecked()) return true;
    const PRINTER_INFO_2W* printer = dialog && Hub() ? Hub()->GetPrinterInfo2() : nullptr;
    if (!printer || !printer->pPrinterName) return false;
    const std::wstring own = printer->pPrinterName;

    wchar_t standard[kFileNameCapacity]{};
    DWORD length = std::size(standard);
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
    const bool printed = chosen && PrintOn(request.hDC, *dialog);
    if (request.hDC) DeleteDC(request.hDC);
    if (request.hDevMode) GlobalFree(request.hDevMode);
    if (request.hDevNames) GlobalFree(request.hDevNames);
    return printed;
}

bool COutputFileRadio::OnApply() {
    auto* dialog = OutputDialog(*this);
    if (!IsChecked()) return true;
    if (!dialog || !Manager() || !Resource()) return false;
    const auto lines = dialog->BuildSettingsList();
    if (!lines) return false;
    const std::wstring title = dialog->GetTitleText();
    const OutputFileIds& ids = Manager()->GetOutputFileIds();

    wchar_t path[kFileNameCapacity]{};
    wcsncpy(path, title.c_str(), kFileNameCapacity - 1);
    // The filter's parts are divided by '|' in the resource, by zeros in the dialog.
    std::wstring filter = Resource()->LoadResString(ids.fileFilter).value_or(L"");
    for (wchar_t& character : filter) {
        if (character == L'|') character = L'\0';
    }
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
    if (!GetSaveFileNameW(&request)) return false;
    return WriteSettingsFile(path, title, *lines);
}

}  // namespace UIProc
