// The controls of the user paper sizes dialog: the list, the name, the size fields and ranges, the buttons and the
// options.
#include "uiproc/dialogs/user_paper/user_paper_dialog.h"

#include <algorithm>

#include "platform/units.h"
#include "uiproc/framework/controls/control_drawing.h"

namespace UIProc {

using UICore::Attr;
using UICore::Eid;
using UICore::Fid;
using UICore::Range;
namespace paper = user_paper;

// ---- the list

std::vector<ListRow> CListBoxUserPaperSize::Rows() const {
    std::vector<ListRow> rows;
    rows.reserve(std::max(GetCount(), 0));
    for (int i = 0; i < GetCount(); ++i) rows.push_back({GetItemText(i), GetItemData(i)});
    return rows;
}

void CListBoxUserPaperSize::Refresh() {
    CDialogUserPaperSize* owner = Owner();
    if (!owner || !Model()) return;
    std::vector<ListRow> rows{{ElementName(fid::kPaperSize, paper::kCustom), paper::kCustom}};
    for (const Eid id : owner->SavedPapers()) rows.push_back({owner->PaperName(id), id});
    if (rows != Rows()) {
        ResetContent();
        for (const ListRow& row : rows) AddRow(row);
    }
    SetCurSel(owner->Current() == paper::kNew ? -1 : FindItemData(owner->Current()));
    InvalidateRect(GetHwnd(), nullptr, TRUE);
}

bool CListBoxUserPaperSize::StoreValue(const StoreOptions& /*options*/) {
    CDialogUserPaperSize* owner = Owner();
    const int index = GetCurSel();
    if (!owner || index < 0) return false;
    owner->Choose(GetItemData(index));
    return true;
}

bool CListBoxUserPaperSize::OnDrawItem(const DRAWITEMSTRUCT& item) {
    CDialogUserPaperSize* owner = Owner();
    if (item.itemID == static_cast<UINT>(-1) || !owner) return true;
    const Eid id = GetItemData(static_cast<int>(item.itemID));
    const auto size = id == paper::kCustom ? std::optional(owner->Custom()) : owner->StoredSize(id);
    const bool fits = !size || owner->Fits(*size) || owner->KeepsUnfitting();
    const bool selected = item.itemState & ODS_SELECTED;
    // Mirrored, the left of the row is on the right, where a right-to-left text begins.
    std::optional<ScopedLayout> layout;
    if (IsRightToLeft()) layout.emplace(item.hDC, LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED);
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int text =
        fits ? (selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT) : (selected ? COLOR_GRAYTEXT : COLOR_BTNSHADOW);
    SetTextColor(item.hDC, GetSysColor(text));
    SetBkMode(item.hDC, TRANSPARENT);
    RECT area = item.rcItem;
    // Half the dialog's own base width unit: four dialog units are one such unit.
    RECT half{0, 0, 2, 0};
    MapDialogRect(GetParentDialog()->GetHwnd(), &half);
    const int indent = half.right;
    area.left += indent;
    area.right -= indent;
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (IsRightToLeft() ? DT_RTLREADING : 0);
    const std::wstring name = GetItemText(static_cast<int>(item.itemID));
    DrawTextW(item.hDC, name.c_str(), static_cast<int>(name.size()), &area, format);
    return true;
}

// ---- the name

void CTextUserPaperSizeName::Refresh() {
    CDialogUserPaperSize* owner = Owner();
    if (!owner || IsUserEditing() || owner->Current() == paper::kNew) return;
    ShowText(owner->PaperName(owner->Current()));
}

// ---- width and height

void CSpinTextUserPaperSize::Refresh() {
    CDialogUserPaperSize* owner = Owner();
    if (!owner) return;
    if (owner->Current() == paper::kCustom) owner->Entered() = owner->Custom();
    const PaperDimensions& entered = owner->Entered();
    const bool inches = owner->InInches();
    const Range<int32_t> limits = width_ ? owner->WidthLimits() : owner->HeightLimits();
    SetDecimals(inches ? 2 : 1);
    const int32_t value =
        width_ ? (inches ? entered.widthInch : entered.widthMm) : (inches ? entered.heightInch : entered.heightMm);
    ShowValue(value,
              inches ? Range<int32_t>{TenthMmToHundredthInch(limits.min), TenthMmToHundredthInch(limits.max)} : limits);
}

bool CSpinTextUserPaperSize::StoreValue(const StoreOptions& /*options*/) {
    CDialogUserPaperSize* owner = Owner();
    if (!owner) return false;
    const bool inches = owner->InInches();
    const Range<int32_t> limits = width_ ? owner->WidthLimits() : owner->HeightLimits();
    const int32_t position = GetPos();
    int32_t mm = inches ? HundredthInchToTenthMm(position) : position;
    int32_t inch = inches ? position : TenthMmToHundredthInch(position);
    if (limits.min != 0 || limits.max != 0) {
        mm = std::clamp(mm, limits.min, limits.max);
        inch = std::clamp(inch, TenthMmToHundredthInch(limits.min), TenthMmToHundredthInch(limits.max));
    }
    PaperDimensions& entered = owner->Entered();
    int32_t& enteredMm = width_ ? entered.widthMm : entered.heightMm;
    int32_t& enteredInch = width_ ? entered.widthInch : entered.heightInch;
    if (enteredMm == mm && enteredInch == inch) return true;
    enteredMm = mm;
    enteredInch = inch;
    PaperDimensions& custom = owner->Custom();
    const bool followsCustom =
        owner->Current() == paper::kCustom || (width_ && owner->Current() == paper::kNew &&
                                               owner->NameText() == owner->CustomDisplayName(paper::kAutoDuplexBit));
    if (followsCustom) {
        (width_ ? custom.widthMm : custom.heightMm) = mm;
        (width_ ? custom.widthInch : custom.heightInch) = inch;
    }
    owner->MarkEdited();
    return true;
}

ControlState CSpinTextUserPaperSize::FilterState(ControlState state) {
    const CDialogUserPaperSize* owner = Owner();
    if (state != ControlState::kNormal || !owner) return state;
    if (owner->IsAdminMode() && !owner->AdministratorAtStart()) return ControlState::kDisabled;
    return width_ && owner->Borderless() ? ControlState::kDisabled : state;
}

void CUserPaperSizeRange::Refresh() {
    const auto* owner = Owner();
    const Fid item = GetItemId();
    if (!owner || item < fid::kCustomWidthMm || item > fid::kCustomLengthInch) return CStaticRange::Refresh();
    const bool width = item == fid::kCustomWidthMm || item == fid::kCustomWidthInch;
    const Range<int32_t> limits = width ? owner->WidthLimits() : owner->HeightLimits();
    if (owner->InInches()) {
        SetDecimalPlaces(2);
        SetRangeText(TenthMmToHundredthInch(limits.min), TenthMmToHundredthInch(limits.max));
    } else {
        SetDecimalPlaces(1);
        SetRangeText(limits.min, limits.max);
    }
}

// ---- buttons

namespace {

ControlState EnabledWhen(ControlState state, bool enabled) {
    if (state != ControlState::kNormal) return state;
    return enabled ? state : ControlState::kDisabled;
}

/// Disables the button while its dialog does not allow what the button does.
ControlState WhileAllowed(const CDialogUserPaperSize* owner, ControlState state,
                          bool (CDialogUserPaperSize::*allows)() const) {
    return owner ? EnabledWhen(state, (owner->*allows)()) : state;
}

/// Has the button's dialog do what the button does.
bool RunOnDialog(CDialogUserPaperSize* owner, CComCtrl& button, void (CDialogUserPaperSize::*action)(CComCtrl&)) {
    if (!owner) return false;
    (owner->*action)(button);
    return true;
}

}  // namespace

template <bool (CDialogUserPaperSize::*kAllows)() const, void (CDialogUserPaperSize::*kDoes)(CComCtrl&)>
ControlState CUserPaperSizeCommandButton<kAllows, kDoes>::FilterState(ControlState state) {
    return WhileAllowed(Owner(), state, kAllows);
}

template <bool (CDialogUserPaperSize::*kAllows)() const, void (CDialogUserPaperSize::*kDoes)(CComCtrl&)>
bool CUserPaperSizeCommandButton<kAllows, kDoes>::OnClick() {
    return RunOnDialog(Owner(), *this, kDoes);
}

template class CUserPaperSizeCommandButton<&CDialogUserPaperSize::CanSave, &CDialogUserPaperSize::Save>;
template class CUserPaperSizeCommandButton<&CDialogUserPaperSize::CanDelete, &CDialogUserPaperSize::Delete>;

ControlState COKButtonUserPaperSize::FilterState(ControlState state) {
    return WhileAllowed(Owner(), state, &CDialogUserPaperSize::CanChoose);
}

bool COKButtonUserPaperSize::OnClick() {
    auto* owner = Owner();
    if (!owner || !owner->CanChoose() || !owner->Choose(*this)) return false;
    return COKButton::OnClick();
}

// ---- options

void CCheckBoxAdminLockUserPaperSize::Refresh() {
    if (const auto* owner = Owner()) SetCheck(owner->IsAdminMode());
}

ControlState CCheckBoxAdminLockUserPaperSize::FilterState(ControlState state) {
    const auto* owner = Owner();
    return owner ? EnabledWhen(state, owner->Current() == paper::kNew && owner->AdministratorAtStart()) : state;
}

bool CCheckBoxAdminLockUserPaperSize::OnClick() {
    auto* owner = Owner();
    if (!owner) return false;
    owner->SetAdminMode(GetCheck());
    RefreshDialog();
    return true;
}

void CCheckBoxAutoDuplexUserPaperSize::Refresh() {
    if (const auto* owner = Owner()) SetCheck(owner->AutoDuplex());
}

bool CCheckBoxAutoDuplexUserPaperSize::OnClick() {
    auto* owner = Owner();
    if (!owner) return false;
    owner->SetOption(paper::kAutoDuplexBit, GetCheck());
    RefreshDialog();
    return true;
}

void CRadioBorderlessSelectUserPaperSize::Refresh() {
    if (const auto* owner = Owner()) SetChecked(owner->Borderless() == borderless_);
}

bool CRadioBorderlessSelectUserPaperSize::OnClick() {
    auto* owner = Owner();
    if (!owner) return false;
    if (owner->Borderless() != borderless_) owner->SetOption(paper::kBorderlessBit, borderless_);
    RefreshDialog();
    return true;
}

void CStaticMessageUserPaperSize::Refresh() {
    const auto* owner = Owner();
    if (!owner || !Manager()) return;
    const bool anyUnfitting = std::ranges::any_of(owner->SavedPapers(), [&](Eid id) {
        const auto size = owner->StoredSize(id);
        return size && !owner->Fits(*size);
    });
    SetText(anyUnfitting ? ResourceString(Manager()->GetFamilyIdRecord25().userPaperWarning) : L"");
}

bool CComboBorderlessWidthUserPaperSize::OnInitDialog() {
    auto* model = Model();
    if (!model) return false;
    for (const Eid id : SelectableElements(fid::kPaperSize)) {
        if (id == paper::kCustom || id >= paper::kFirstUser) continue;
        if (!model->ElementAttribute(fid::kPaperSize, id, Attr::kExpansionidRetsize) ||
            !model->ElementAttribute(fid::kPaperSize, id, Attr::kExpansionidAutoexp)) {
            continue;
        }
        if (const auto width = model->ElementAttribute(fid::kPaperSize, id, Attr::kPaperWidth)) {
            widths_.push_back(*width);
        }
    }
    std::ranges::sort(widths_);
    widths_.erase(std::unique(widths_.begin(), widths_.end()), widths_.end());
    return true;
}

void CComboBorderlessWidthUserPaperSize::Refresh() {
    auto* owner = Owner();
    if (!owner) return;
    if (!owner->Borderless()) return SetCurSel(-1);
    const bool inches = owner->InInches();
    if (GetCount() == 0 || builtInInches_ != inches) {
        std::vector<ListRow> rows;
        for (const int32_t width : widths_) {
            rows.push_back(
                {inches ? FormatScaledNumber(TenthMmToHundredthInch(width), -2) : FormatScaledNumber(width, -1),
                 static_cast<uint32_t>(width)});
        }
        SetRows(rows);
        builtInInches_ = inches;
    }
    const int32_t shown = owner->Current() == paper::kCustom ? owner->Custom().widthMm : owner->Entered().widthMm;
    const int index = FindItemData(static_cast<uint32_t>(shown));
    SetCurSel(index >= 0 ? index : 0);
}

bool CComboBorderlessWidthUserPaperSize::StoreValue(const StoreOptions& /*options*/) {
    auto* owner = Owner();
    const int index = GetCurSel();
    if (!owner || index < 0) return false;
    const auto width = static_cast<int32_t>(GetItemData(index));
    const int32_t inch = TenthMmToHundredthInch(width);
    if (owner->Entered().widthMm == width) return true;
    owner->Entered().widthMm = width;
    owner->Entered().widthInch = inch;
    if (owner->Current() == paper::kCustom ||
        (owner->Current() == paper::kNew && owner->NameText() == owner->CustomDisplayName(paper::kBorderlessBit))) {
        owner->Custom().widthMm = width;
        owner->Custom().widthInch = inch;
    }
    owner->MarkEdited();
    return true;
}

ControlState CComboBorderlessWidthUserPaperSize::FilterState(ControlState state) {
    const auto* owner = Owner();
    return owner ? EnabledWhen(state, owner->Borderless()) : state;
}

}  // namespace UIProc
