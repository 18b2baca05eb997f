#include "stamp/dialogs/stamp_controls.h"

#include <commdlg.h>

#include <algorithm>
#include <set>

#include "platform/text.h"
#include "platform/units.h"
#include "stamp/dialogs/stamp_dialog.h"
#include "stamp/dialogs/user_stamp_dialog.h"
#include "stamp/dialogs/user_stamp_store.h"
#include "stamp/stamp_manager.h"
#include "stamp/stamp_record.h"
#include "uicore/ids.h"
#include "uiproc/framework/context/ui_manager.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {
namespace {

constexpr int kDotsPerInch = 600;
constexpr COLORREF kPrintableFrame = RGB(0x80, 0x80, 0x80);

bool IsLineBreak(wchar_t c) {
    return c == L'\r' || c == L'\n';
}

/// The text before its `count`-th run of line breaks.
std::wstring CutAtLineBreak(const std::wstring& text, int count) {
    int seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsLineBreak(text[i]) || (i > 0 && IsLineBreak(text[i - 1]))) continue;
        if (++seen == count) return text.substr(0, i);
    }
    return text;
}

int CountLines(std::wstring_view text) {
    int lines = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsLineBreak(text[i]) && (i == 0 || IsLineBreak(text[i - 1]))) ++lines;
    }
    return lines;
}

std::wstring Capped(const std::optional<std::wstring>& text, size_t capacity) {
    return Truncated(text.value_or(L""), capacity);
}

/// What the stamp filter leaves; a control's own rule may only narrow it.
bool FilterAllows(ControlState filtered) {
    return filtered == ControlState::kNormal;
}

}  // namespace

// The preview.

bool CStampMarkPicture::OnInitDialog() {
    const HWND window = GetHwnd();
    auto* model = Model();
    Stamp::CStampManager* manager = GetStampManager();
    if (!window || !model || !manager) return true;

    RECT client{};
    GetClientRect(window, &client);
    const auto paper = model->GetCurrentElement(fid::kPaperSize);
    const auto size = paper ? model->GetPaperDimensions(fid::kPaperSize, *paper).AsOptional() : std::nullopt;
    if (!size || size->width <= 0 || size->length <= 0) return true;
    const bool zoomed =
        model->IntegerValue(fid::kZoom).value_or(0) != 0 || model->GetCurrentElement(fid::kZoom).value_or(0) != 0;
    UICore::PaperMargins margins{};
    if (!zoomed) margins = model->GetPaperMargins(fid::kPaperSize, *paper).AsOptional().value_or(margins);
    int32_t width = size->width, length = size->length;
    if (model->GetCurrentElement(fid::kOrientation) == 2u) {
        std::swap(width, length);
        margins = {.left = margins.bottom, .top = margins.left, .right = margins.top, .bottom = margins.right};
    }

    int dotsWidth = TenthMmToDots(width - margins.left - margins.right, kDotsPerInch);
    int dotsLength = TenthMmToDots(length - margins.top - margins.bottom, kDotsPerInch);
    if (zoomed) {
        const int percent = model->IntegerValue(fid::kZoomPercent).value_or(100);
        dotsWidth = (dotsWidth * percent + 50) / 100;
        dotsLength = (dotsLength * percent + 50) / 100;
    }

    // The largest outline of the paper's shape that fits, centred.
    const int clientWidth = client.right - client.left, clientHeight = client.bottom - client.top;
    int pageWidth = clientWidth, pageHeight = MulDiv(clientWidth, length, width);
    if (pageHeight > clientHeight) {
        pageHeight = clientHeight;
        pageWidth = MulDiv(clientHeight, width, length);
    }
    page_ = {(clientWidth - pageWidth) / 2, (clientHeight - pageHeight) / 2, 0, 0};
    page_.right = page_.left + pageWidth;
    page_.bottom = page_.top + pageHeight;
    printable_ = {page_.left + MulDiv(margins.left, pageWidth, width),
                  page_.top + MulDiv(margins.top, pageHeight, length),
                  page_.right - MulDiv(margins.right, pageWidth, width),
                  page_.bottom - MulDiv(margins.bottom, pageHeight, length)};

    manager->SetStampAreaSize(printable_.right - printable_.left, printable_.bottom - printable_.top);
    manager->SetPaperSize(dotsWidth, dotsLength);
    subclass_.Install(window, [this](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT) return std::nullopt;
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(GetHwnd(), &paint);
        Paint(dc);
        EndPaint(GetHwnd(), &paint);
        return 0;
    });
    return true;
}

void CStampMarkPicture::Paint(HDC dc) {
    if (!painted_) {
        FillRect(dc, &page_, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        painted_ = true;
    }
    Stamp::CStampManager* manager = GetStampManager();
    const auto bitmap = manager ? manager->GetStampBitmap(dc) : std::nullopt;
    if (bitmap && *bitmap) {
        const UniqueDC memory(CreateCompatibleDC(dc));
        const HGDIOBJ old = SelectObject(memory.get(), *bitmap);
        BitBlt(dc, printable_.left, printable_.top, printable_.right - printable_.left,
               printable_.bottom - printable_.top, memory.get(), 0, 0, SRCCOPY);
        SelectObject(memory.get(), old);
    }
    FrameRect(dc, &page_, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const UniqueBrush grey(CreateSolidBrush(kPrintableFrame));
    FrameRect(dc, &printable_, grey.get());
}

void CStampMarkPicture::Refresh() {
    if (!GetHwnd()) return;
    RECT inside = printable_;
    InflateRect(&inside, -1, -1);
    RedrawWindow(GetHwnd(), &inside, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// The type radios.

bool CStampTypeRadio::OnInitDialog() {
    if (CDialogUserStamp* editor = AsUserStampEditor(GetParentDialog())) editor->Start();
    return CStampRadio::OnInitDialog();
}

bool CStampTypeRadio::ShowsBuiltInAsText() {
    const auto* model = Model();
    CDialogStamp* dialog = Owner();
    return model && dialog && model->GetCurrentElement(dialog->Items().type) == stamp_type::kBuiltInText &&
           GetControlValue() == stamp_type::kText;
}

void CStampTypeRadio::Refresh() {
    if (ShowsBuiltInAsText()) {
        SetChecked(true);
    } else {
        CStampRadio::Refresh();
    }
}

bool CStampTypeRadio::IsModified() {
    return !ShowsBuiltInAsText() && CStampRadio::IsModified();
}

ControlState CStampTypeRadio::FilterState(ControlState state) {
    const ControlState filtered = CStampRadio::FilterState(state);
    CDialogStamp* dialog = Owner();
    const auto* model = Model();
    if (!FilterAllows(filtered) || !dialog || !model) return filtered;
    if (dialog->IsUserStampDialog() && dialog->IsAdminMode()) return ControlState::kDisabled;
    const UICore::Eid stamp = dialog->GetSelectedStampId();
    if (stamp == stamp_number::kCustom) return ControlState::kNormal;
    const bool adminStamp =
        model->ElementAttribute(dialog->Items().stamp, stamp, UICore::Attr::kAdminlock).value_or(0) > 0;
    return adminStamp ? ControlState::kDisabled : ControlState::kNormal;
}

bool CStampTypeRadio::StoreValue(const StoreOptions& options) {
    if (CDialogUserStamp* editor = AsUserStampEditor(GetParentDialog())) {
        editor->MarkModified();
        if (editor->ListSelection() == stamp_number::kCustom && !ShowsBuiltInAsText()) editor->ClearAdminFlag();
    }
    return CStampRadio::StoreValue(options);
}

// Position.

bool CStampPositionCombo::StoreValue(const StoreOptions& options) {
    auto* model = Model();
    CDialogStamp* dialog = Owner();
    const uint32_t position = GetControlValue();
    if (model && dialog && (position == stamp_position::kPagePattern || position == stamp_position::kTilePattern) &&
        model->GetCurrentElement(dialog->Items().type) != stamp_type::kBuiltInText) {
        StoreStampValue(*model, dialog->Items().type, stamp_type::kText, options);
    }
    return CStampCombo::StoreValue(options);
}

// Text and path.

bool CStampStringText::IsPathEdit() {
    CDialogStamp* dialog = Owner();
    return dialog && dialog->Items().longText != 0 && GetItemId() == dialog->Items().longText;
}

bool CStampStringText::OnInitDialog() {
    CDialogStamp* dialog = Owner();
    if (dialog && !IsPathEdit()) {
        if (CDialogUserStamp* editor = AsUserStampEditor(dialog)) {
            editor->Start();
        } else if (const auto* model = Model()) {
            const std::wstring text = Capped(model->StringValue(GetItemId()), Stamp::kTextBound + 1);
            dialog->SetCaretPosition(static_cast<int>(text.size()));
        }
    }
    SetKeepCaret(true);
    return CStampText::OnInitDialog();
}

void CStampStringText::Refresh() {
    CDialogStamp* dialog = Owner();
    auto* model = Model();
    if (!dialog || !model || IsPathEdit()) {
        CStampText::Refresh();
        return;
    }
    const bool editor = dialog->IsUserStampDialog();
    const bool pattern = dialog->IsPatternLayout();
    const bool multiLine = GetCtrlId() == dialog->MultiLineTextEditId();
    if (!editor && multiLine != pattern) return;

    const int32_t resourceId = editor ? 0 : model->GetStringResourceId(GetItemId());
    std::wstring text = resourceId > 0 ? ResourceString(static_cast<uint32_t>(resourceId))
                                       : Capped(model->StringValue(GetItemId()), Stamp::kTextBound);
    SetMaxLines(0);
    if (pattern && model->GetCurrentElement(dialog->Items().position) == stamp_position::kTilePattern) {
        SetMaxLines(3);
        text = CutAtLineBreak(text, 3);
    } else if (!pattern) {
        text = CutAtLineBreak(text, 1);
    }
    if (text != GetText()) {
        CDialogUserStamp* userEditor = AsUserStampEditor(dialog);
        bool unused = false;
        const ScopedFlag refreshing(userEditor ? userEditor->RefreshingFlag() : unused);
        ShowText(text);
    }
    if (Stamp::CStampManager* manager = GetStampManager()) {
        manager->SetPreviewText(resourceId > 0 ? text : std::wstring());
    }
}

bool CStampStringText::StoreValue(const StoreOptions& options) {
    auto* model = Model();
    if (!model) return false;
    if (!IsPathEdit() && model->GetStringResourceId(GetItemId()) != 0) return true;  // a built-in text stays
    const bool stored = CStampText::StoreValue(options);
    if (CDialogUserStamp* editor = AsUserStampEditor(GetParentDialog())) {
        editor->MarkModified();
        if (!IsPathEdit() && !editor->IsRefreshing()) editor->OnTextTyped(KeptText());
    }
    return stored;
}

bool CStampStringText::OnUserEdit() {
    const Selection selection = GetSel();
    const bool answer = CStampText::OnUserEdit();
    SetSel(selection, true);
    return answer;
}

bool CStampStringText::OnNotify(WORD code) {
    if (code == EN_KILLFOCUS && !IsPathEdit()) {
        if (CDialogStamp* dialog = Owner()) dialog->SetCaretPosition(GetSel().start);
    }
    return CStampText::OnNotify(code);
}

ControlState CStampStringText::FilterState(ControlState state) {
    const ControlState filtered = CStampText::FilterState(state);
    CDialogStamp* dialog = Owner();
    const auto* model = Model();
    if (!FilterAllows(filtered) || !dialog || !model) return filtered;
    const bool picture = model->GetCurrentElement(dialog->Items().type) == stamp_type::kPicture;
    if (picture == IsPathEdit()) return ControlState::kNormal;
    return dialog->IsUserStampDialog() ? ControlState::kHidden : ControlState::kDisabled;
}

ControlState CStampStringTextTitle::FilterState(ControlState state) {
    const ControlState filtered = CStampStatic::FilterState(state);
    CDialogStamp* dialog = Owner();
    const auto* model = Model();
    if (!FilterAllows(filtered) || !dialog || !model) return filtered;
    const bool picture = model->GetCurrentElement(dialog->Items().type) == stamp_type::kPicture;
    const bool labelsPath = dialog->Items().longText != 0 && GetItemId() == dialog->Items().longText;
    return picture == labelsPath ? ControlState::kNormal : ControlState::kHidden;
}

// The picture file.

ControlState CStampBrowseButton::FilterState(ControlState state) {
    const ControlState filtered = CStampCtrl<CButton>::FilterState(state);
    CDialogStamp* dialog = Owner();
    const auto* model = Model();
    if (!FilterAllows(filtered) || !dialog || !model) return filtered;
    return model->GetCurrentElement(dialog->Items().type) == stamp_type::kPicture ? ControlState::kNormal
                                                                                  : ControlState::kDisabled;
}

bool CStampBrowseButton::OnClick() {
    CDialogStamp* dialog = Owner();
    auto* model = Model();
    if (!dialog || !model || !dialog->Items().longText) return false;
    const StampIds* ids = Manager() ? Manager()->GetStampIds() : nullptr;

    // The resource's filter separates its parts with '|'.
    std::wstring filter = ids ? ResourceString(ids->browseFilter) : std::wstring();
    if (filter.empty()) filter = L"BMP Files(*.bmp)|*.bmp|DIB Files(*.dib)|*.dib|All Files(*.*)|*.*|";
    if (filter.back() != L'|') filter += L'|';
    std::ranges::replace(filter, L'|', L'\0');
    filter += L'\0';
    const std::wstring title = ids ? ResourceString(ids->browseTitle) : std::wstring();
    std::wstring file(Stamp::kPathBound, L'\0');

    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = dialog->GetHwnd();
    request.lpstrFilter = filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = file.data();
    request.nMaxFile = static_cast<DWORD>(file.size());
    request.lpstrTitle = title.empty() ? nullptr : title.c_str();
    request.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    request.lpstrDefExt = L"bmp";
    if (!GetOpenFileNameW(&request)) return true;
    file.resize(wcsnlen(file.c_str(), file.size()));

    const bool editor = dialog->IsUserStampDialog();
    if (!dialog->ValidateStampInput({.path = file, .nameCheck = editor, .showMessages = true}, this)) return true;
    // Stored past the settings lock, as every stamp store is: the state filter keeps out those below it.
    if (model->SetStringValue(dialog->Items().longText, file, {.force = true}) != S_OK) return true;
    if (CDialogUserStamp* userEditor = AsUserStampEditor(dialog)) userEditor->MarkModified();
    dialog->Refresh();
    return true;
}

// Line order.

ControlState CStampTextOrderCheck::FilterState(ControlState state) {
    const ControlState filtered = CStampCheckBox::FilterState(state);
    CDialogStamp* dialog = Owner();
    const auto* model = Model();
    if (!FilterAllows(filtered) || !dialog || !model) return filtered;
    const auto text = model->StringValue(dialog->Items().shortText);
    if (!text) return ControlState::kDisabled;
    return CountLines(Capped(text, Stamp::kTextBound)) >= 2 ? ControlState::kNormal : ControlState::kDisabled;
}

// Fonts.

bool CStampFontCombo::OnInitDialog() {
    if (!GetHwnd()) return true;
    std::set<std::wstring> families;
    const WindowDC dc(GetHwnd());
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(
        dc.get(), &wanted,
        [](const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM found) WINAPI -> int {
            if (!(type & RASTER_FONTTYPE)) reinterpret_cast<std::set<std::wstring>*>(found)->insert(font->lfFaceName);
            return 1;
        },
        reinterpret_cast<LPARAM>(&families), 0);
    ResetContent();
    for (const auto& family : families) AddString(family);
    return true;
}

void CStampFontCombo::Refresh() {
    const auto* model = Model();
    if (!model) return;
    const std::wstring requested = Capped(model->StringValue(GetItemId()), Stamp::kFaceBound);
    const std::wstring face = Stamp::CStampManager::ResolveFaceName(requested).value_or(requested);
    SetCurSel(FindStringExact(face));
}

bool CStampFontCombo::IsModified() {
    const auto* model = Model();
    return !model || Capped(model->StringValue(GetItemId()), Stamp::kFaceBound) != GetItemText(GetCurSel());
}

bool CStampFontCombo::StoreValue(const StoreOptions& options) {
    auto* model = Model();
    const int selected = GetCurSel();
    return model && selected >= 0 &&
           model->SetStringValue(GetItemId(), GetItemText(selected), {.messages = options.messages, .force = true}) ==
               S_OK;
}

// Styles.

void CStampStyleList::Refresh() {
    CDialogStamp* dialog = Owner();
    const auto* model = Model();
    const StampIds* ids = Manager() ? Manager()->GetStampIds() : nullptr;
    if (!dialog || !model) return;
    const bool familyB = dialog->GetFamily() == Stamp::Family::kB;
    const bool pattern = dialog->IsPatternLayout();
    ResetContent();
    const auto& styles = dialog->Items().styles;
    for (size_t i = 0; i < styles.size(); ++i) {
        const UICore::Fid style = styles[i];
        // Circle and frame have no meaning for a text repeated over the page.
        if (!style || !model->HasFunction(style) || (pattern && i >= 3)) continue;
        const WORD nameId = !ids      ? 0
                            : familyB ? (i < ids->styleNamesB.size() ? ids->styleNamesB[i] : 0)
                                      : ids->styleNamesA[i];
        const int row = AddRow({nameId ? ResourceString(nameId) : std::wstring(), style});
        if (row >= 0) SetSel(row, model->GetCurrentElement(style) == 1u);
    }
}

bool CStampStyleList::OnSelChange() {
    auto* model = Model();
    if (!model || GetParentDialog()->IsInRefresh()) return false;
    bool written = false;
    for (int row = 0; row < GetCount(); ++row) {
        const UICore::Fid style = GetItemData(row);
        const bool selected = GetSel(row);
        if (selected == (model->GetCurrentElement(style) == 1u)) continue;
        written |= StoreStampValue(*model, style, selected ? 1 : 0, kStandardStore);
    }
    if (written) {
        NotifyItemChanged();
        RefreshDialog();
    }
    return true;
}

// OK.

bool CStampOKButton::OnInitDialog() {
    const bool answer = COKButton::OnInitDialog();
    if (CDialogStamp* dialog = Owner()) dialog->ValidateStampInput({.showMessages = true}, this);
    return answer;
}

bool CStampOKButton::OnClick() {
    CDialogStamp* dialog = Owner();
    auto* model = Model();
    if (!dialog || !model) return false;
    if (!dialog->ValidateStampInput({.showMessages = true}, this)) return true;
    const UICore::Eid stamp = model->GetCurrentElement(dialog->Items().stamp).value_or(0);
    // A stamp that the user may not change keeps what is stored for it.
    if (stamp >= kFirstUserStamp && dialog->IsSelectedStampEditable()) {
        const bool administrator = model->GetCurrentElement(fid::kAdministrator).value_or(0) != 0;
        RewriteUserStamp(
            *model, dialog->GetFamily(), stamp,
            {.dropColorInMonochrome = true, .alsoAdministrator = dialog->KeepsAdministratorCopy(administrator)});
    }
    return COKButton::OnClick();
}

// The administrator's lock.

void CStampAdminLockCombo::Refresh() {
    auto* manager = Manager();
    const auto* model = Model();
    if (!manager || !model) return;
    const UICore::Fid item = GetItemId();
    std::vector<ListRow> rows;
    // A visible stamp that cannot be chosen for a job may still be the one that the administrator locks.
    for (const UICore::Eid eid : model->ElementIds(item)) {
        const auto status = model->GetElementStatus(item, eid);
        if (eid == stamp_number::kCustom || status == UICore::ElementStatus::kHidden ||
            status == UICore::ElementStatus::kMissing)
            continue;
        if (eid >= kFirstUserStamp && model->ElementAttribute(item, eid, UICore::Attr::kAdminlock).value_or(0) <= 0)
            continue;
        rows.push_back({ElementName(item, eid), eid});
    }
    SetRows(rows);
    SelectItemData(ModelValue());
}

ControlState CStampAdminLockSettingButton::FilterState(ControlState state) {
    const ControlState filtered = CButton::FilterState(state);
    if (filtered != ControlState::kNormal) return filtered;
    return ModelValue() >= kFirstAdminStamp ? ControlState::kNormal : ControlState::kDisabled;
}

std::unique_ptr<CComCtrl> MakeStampColorCombo(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info,
                                              CUIDataPackageCommon* package) {
    wchar_t windowClass[32] = {};
    const HWND item = GetDlgItem(dialog->GetHwnd(), static_cast<int>(info->GetCtrlId().value_or(0)));
    if (item) GetClassNameW(item, windowClass, static_cast<int>(std::size(windowClass)));
    if (std::wstring_view(windowClass) == L"ComboBoxEx32") {
        return std::make_unique<CStampColorComboEx>(dialog, info, package);
    }
    return std::make_unique<CStampCombo>(dialog, info, package);
}

}  // namespace UIProc
