#include "uiproc/framework/controls/standard/buttons.h"

#include "uiproc/framework/controls/scoped_flag.h"
#include "uiproc/framework/controls/standard/owner_drawn_button.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

bool CButton::OnInitDialog() {
    if (DialogToOpen() != 0) buddy_ = DialogItem(Info()->GetBuddyCtrlId().value_or(0));
    return true;
}

bool CButton::OnClick() {
    if (OpenDialog() == IDOK || HasFlag(UIRes::control_flag::kAlwaysRefreshAfterDialog)) {
        RefreshDialog();
        NotifySheet();
    }
    return true;
}

bool CButton::Show(int command) {
    const bool buddy = !buddy_ || ShowWindow(buddy_, command);
    return CComCtrl::Show(command) && buddy;
}

bool CButton::Enable(bool enable) {
    const bool buddy = !buddy_ || EnableControlWindow(buddy_, enable);
    return CComCtrl::Enable(enable) && buddy;
}

ControlState CButton::FilterState(ControlState state) {
    const bool leadsNowhere = DialogToOpen() != 0 && Manager() && !Manager()->IsDialogAvailable(DialogToOpen());
    return leadsNowhere ? ControlState::kHidden : state;
}

CPictureButton::CPictureButton(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package)
    : CButton(dialog, info, package) {}

CPictureButton::~CPictureButton() = default;

bool CPictureButton::LoadButtonIcon(WORD iconId) {
    UIRes::IUIResource* resource = Resource();
    if (!resource || !GetHwnd()) return false;
    UniqueIcon icon(static_cast<HICON>(resource->LoadResImage(iconId, IMAGE_ICON, 0, 0, 0)));
    if (!icon) return false;
    if (!OwnerDrawnButton::IsNeeded()) Send(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon.get()));
    icon_ = std::move(icon);
    InvalidateRect(GetHwnd(), nullptr, TRUE);
    return true;
}

void CPictureButton::SetUpOwnerDraw() {
    if (icon_ && !ownerDrawn_ && Manager() && OwnerDrawnButton::IsNeeded()) {
        ownerDrawn_ = std::make_unique<OwnerDrawnButton>(GetHwnd(), Manager()->GetThemeAPI());
    }
}

void CPictureButton::Draw(const DRAWITEMSTRUCT& item, std::optional<bool> latched) {
    if (item.CtlType == ODT_BUTTON && ownerDrawn_) ownerDrawn_->Draw(item, icon_.get(), latched);
}

bool CIconButton::OnInitDialog() {
    SetIcon(GetImageId());
    return CButton::OnInitDialog();
}

bool CIconButton::SetIcon(int iconId) {
    if (iconId <= 0) return false;
    if (iconId != iconId_ && !LoadButtonIcon(static_cast<WORD>(iconId))) return false;
    iconId_ = iconId;
    SetUpOwnerDraw();
    return true;
}

bool CIconButton::OnDrawItem(const DRAWITEMSTRUCT& item) {
    Draw(item, std::nullopt);
    return true;
}

bool CPushLikeRadio::OnInitDialog() {
    if (!HasIcon()) LoadButtonIcon(GetImageId());
    SetUpOwnerDraw();
    return CButton::OnInitDialog();
}

void CPushLikeRadio::Refresh() {
    if (IsOwnerDrawn()) {
        InvalidateRect(GetHwnd(), nullptr, TRUE);
    } else {
        SetButtonCheck(!DiffersFromModel());
    }
}

bool CPushLikeRadio::OnClick() {
    return DiffersFromModel() && ChangeValue();
}

bool CPushLikeRadio::OnDrawItem(const DRAWITEMSTRUCT& item) {
    Draw(item, !DiffersFromModel());
    return true;
}

bool COKButton::OnClick() {
    CDialogCommon* dialog = GetParentDialog();
    if (dialog && dialog->OnApply()) dialog->EndModal(IDOK);
    return true;
}

bool CCancelButton::OnClick() {
    if (const CDialogCommon* dialog = GetParentDialog()) dialog->EndModal(IDCANCEL);
    return true;
}

bool CHelpButton::OnClick() {
    if (!Manager() || !GetParentDialog()) return false;
    Manager()->ShowHelpPopup(GetParentDialog()->GetHwnd(), GetHelpId());
    return true;
}

bool CResetDialogButton::OnClick() {
    if (!GetParentDialog()) return false;
    GetParentDialog()->ResetControlsToDefault();
    RefreshDialog();
    return true;
}

ControlState CResetDialogButton::FilterState(ControlState state) {
    if (state == ControlState::kHidden || !GetParentDialog()) return state;
    // The dialog asks every control that has a function, and a template may have given this one a function too.
    if (askingDialog_) return ControlState::kDisabled;
    const ScopedFlag asking(askingDialog_);
    return GetParentDialog()->AreAllItemControlsRestricted() ? ControlState::kDisabled : state;
}

uint32_t CCheckBox::GetControlValue() {
    const bool checked = GetCheck();
    const UIRes::ConditionList* entries = !Info() ? nullptr : checked ? &Info()->GetOnList() : &Info()->GetOffList();
    if (!entries || entries->empty()) return checked ? toggle::kOn : toggle::kOff;
    const UIRes::ConditionEntry* possible = FirstPossibleEntry(*entries);
    return (possible ? *possible : entries->front()).eid;
}

void CCheckBox::Refresh() {
    if (Manager()) SetCheck(Manager()->IsOnConditionMet(Info()) && !IsForcedOff());
}

bool CCheckBox::OnClick() {
    if (!ChangeValue()) return false;
    if (const uint32_t bits = Info()->GetChangeFlag().value_or(0)) Manager()->SetChangeFlags(bits, true);
    return true;
}

void CRadio::Refresh() {
    if (Manager() && GetItemId() != 0) SetChecked(!DiffersFromModel() && !IsForcedOff());
}

bool CRadio::IsModified() {
    return !IsChecked() || DiffersFromModel();
}

bool CRadio::OnClick() {
    return IsChecked() && ChangeValue();
}

}  // namespace UIProc
