// The controls that only the user-stamp editor has.
#pragma once

#include "uiproc/framework/controls/control_templates.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/combos.h"
#include "uiproc/framework/controls/standard/text_edit.h"

namespace UIProc {

/// The stored stamps, each under its name.
class CStampMarkList : public CListBox {
public:
    using CListBox::CListBox;
    bool OnInitDialog() override;
    void Refresh() override;
    bool IsModified() override { return false; }
    bool StoreValue(const StoreOptions& /*options*/) override { return true; }
    bool OnSelChange() override;
    ControlState FilterState(ControlState state) override;
};

class CStampUserNameText : public CText {
public:
    using CText::CText;
    bool OnInitDialog() override;
    void Refresh() override;
    bool IsModified() override;
    bool StoreValue(const StoreOptions& options) override;
    ControlState FilterState(ControlState state) override;
};

/// A button that changes the list of stamps when it is clicked, and so has nothing to store on OK.
class CStampListButton : public CStampCtrl<CButton> {
public:
    using CStampCtrl<CButton>::CStampCtrl;
    bool StoreValue(const StoreOptions& /*options*/) override { return true; }
};

class CStampSaveButton : public CStampListButton {
public:
    using CStampListButton::CStampListButton;
    bool OnInitDialog() override;
    ControlState FilterState(ControlState state) override;
    bool OnClick() override;
};

class CStampDeleteButton : public CStampListButton {
public:
    using CStampListButton::CStampListButton;
    bool OnInitDialog() override;
    ControlState FilterState(ControlState state) override;
    bool OnClick() override;
};

/// Whether the stamp being composed is an administrator stamp.
class CStampAdminLockCheckBox : public CCheckBox {
public:
    using CCheckBox::CCheckBox;
    bool OnInitDialog() override;
    void Refresh() override;
    bool IsModified() override { return false; }
    bool StoreValue(const StoreOptions& /*options*/) override { return true; }
    ControlState FilterState(ControlState state) override;
    bool OnClick() override;
};

/// OK when its dialog item is the family's OK button, else Cancel; both end the editor with the standard OK.
class CStampUserOKCancelButton : public COKButton {
public:
    using COKButton::COKButton;
    ControlKind GetKind() override { return IsOk() ? ControlKind::kButton : ControlKind::kCancelButton; }
    bool OnClick() override;

private:
    bool IsOk();
};

}  // namespace UIProc
