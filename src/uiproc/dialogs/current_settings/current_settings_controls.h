// The controls that show, hide and configure the current-settings pop-up.
#pragma once

#include "uiproc/framework/controls/standard/buttons.h"

namespace UIProc {

class CDialogCurrentSettings;

/// On a page: shows or hides the pop-up, and says which it will do.
class CCurrentSettingsBtn : public CButton {
public:
    CCurrentSettingsBtn(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package);

    void Refresh() override;
    bool OnClick() override;

private:
    WORD showCaption_ = 0;
    WORD hideCaption_ = 0;
};

/// In the pop-up: hides it.
class CCurrentSettingsCloseBtn : public CButton {
public:
    using CButton::CButton;
    bool OnClick() override;
};

/// In the pop-up: whether it opens with the sheet.
class CCurrentSettingsFirstCheckBox : public CCheckBox {
public:
    using CCheckBox::CCheckBox;

    void Refresh() override;
    /// Stores the choice for the user, not in the settings.
    bool OnClick() override;
};

/// The sheet's pop-up, or null.
CDialogCurrentSettings* SheetPopupOf(CUIProcManagerCommon* manager);

}  // namespace UIProc
