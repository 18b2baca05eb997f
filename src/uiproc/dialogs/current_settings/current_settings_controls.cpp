#include "uiproc/dialogs/current_settings/current_settings_controls.h"

#include "uiproc/dialogs/current_settings/current_settings_dialog.h"

namespace UIProc {

CDialogCurrentSettings* SheetPopupOf(CUIProcManagerCommon* manager) {
    return manager ? dynamic_cast<CDialogCurrentSettings*>(manager->GetSheetPopup()) : nullptr;
}

CCurrentSettingsBtn::CCurrentSettingsBtn(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info,
                                         CUIDataPackageCommon* package)
    : CButton(dialog, info, package) {
    if (!Manager()) return;
    showCaption_ = Manager()->GetSheetPopupIds().captionWhileHidden;
    hideCaption_ = Manager()->GetSheetPopupIds().captionWhileShown;
}

void CCurrentSettingsBtn::Refresh() {
    const CDialogCurrentSettings* popup = SheetPopupOf(Manager());
    const std::wstring caption = ResourceString(popup && popup->IsShown() ? hideCaption_ : showCaption_);
    if (!caption.empty()) SetText(caption);
}

bool CCurrentSettingsBtn::OnClick() {
    CDialogCurrentSettings* popup = SheetPopupOf(Manager());
    if (!popup) return false;
    popup->ShowPopup(popup->IsShown() ? SW_HIDE : SW_SHOW);
    RefreshDialog();
    return true;
}

bool CCurrentSettingsCloseBtn::OnClick() {
    CDialogCurrentSettings* popup = SheetPopupOf(Manager());
    if (!popup) return false;
    popup->Hide();
    return true;
}

void CCurrentSettingsFirstCheckBox::Refresh() {
    if (CDialogCurrentSettings* popup = SheetPopupOf(Manager())) SetCheck(popup->IsShowFirst());
}

bool CCurrentSettingsFirstCheckBox::OnClick() {
    CDialogCurrentSettings* popup = SheetPopupOf(Manager());
    if (!popup) return false;
    popup->SetShowFirst(GetCheck());
    return true;
}

}  // namespace UIProc
