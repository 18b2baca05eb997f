// The controls that only the user-stamp editor has.
#pragma once

#include "stamp/dialogs/stamp_control_base.h"
#include "uiproc/framework/controls/control_templates.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/combos.h"
#include "uiproc/framework/controls/standard/text_edit.h"

namespace UIProc {

class CDialogUserStamp;

/// Readies the user-stamp editor, when `dialog` is one; the first of its controls to open does it.
void StartUserStampEditor(CDialogCommon* dialog);

/// A control of the user-stamp editor; opening it readies the editor.
template <class T>
class CUserStampCtrl : public COwnedCtrl<CDialogUserStamp, T> {
public:
    using COwnedCtrl<CDialogUserStamp, T>::COwnedCtrl;

    bool OnInitDialog() override {
        StartUserStampEditor(this->GetParentDialog());
        return T::OnInitDialog();
    }
};

/// The stored stamps, each under its name.
class CStampMarkList : public CActsAtOnce<CUserStampCtrl<CListBox>> {
public:
    using CActsAtOnce::CActsAtOnce;
    void Refresh() override;
    bool OnSelChange() override;
    ControlState FilterState(ControlState state) override;
};

class CStampUserNameText : public CUserStampCtrl<CText> {
public:
    using CUserStampCtrl::CUserStampCtrl;
    bool OnInitDialog() override;
    void Refresh() override;
    bool IsModified() override;
    bool StoreValue(const StoreOptions& options) override;
    ControlState FilterState(ControlState state) override;
};

/// A button that changes the list of stamps when it is clicked, and so has nothing to store on OK.
class CStampListButton : public CUserStampCtrl<CStampCtrl<CButton>> {
public:
    using CUserStampCtrl::CUserStampCtrl;
    bool StoreValue(const StoreOptions& /*options*/) override { return true; }
};

class CStampSaveButton : public CStampListButton {
public:
    using CStampListButton::CStampListButton;
    ControlState FilterState(ControlState state) override;
    bool OnClick() override;
};

class CStampDeleteButton : public CStampListButton {
public:
    using CStampListButton::CStampListButton;
    ControlState FilterState(ControlState state) override;
    bool OnClick() override;
};

/// Whether the stamp being composed is an administrator stamp.
class CStampAdminLockCheckBox : public CActsAtOnce<CUserStampCtrl<CCheckBox>> {
public:
    using CActsAtOnce::CActsAtOnce;
    void Refresh() override;
    ControlState FilterState(ControlState state) override;
    bool OnClick() override;
};

/// OK when its dialog item is the family's OK button, else Cancel; both end the editor with the standard OK.
class CStampUserOKCancelButton : public COwnedCtrl<CDialogUserStamp, COKButton> {
public:
    using COwnedCtrl::COwnedCtrl;
    ControlKind GetKind() override { return IsOk() ? ControlKind::kButton : ControlKind::kCancelButton; }
    bool OnClick() override;

private:
    bool IsOk();
};

}  // namespace UIProc
