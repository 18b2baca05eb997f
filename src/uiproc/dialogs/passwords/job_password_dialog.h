// The dialog that asks for the user name, job name and password of a confidential job.
#pragma once

#include <string>

#include "uicore/ids.h"
#include "uiproc/framework/controls/control_templates.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/text_edit.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

/// Mode 0 takes any state; mode 1 (a stored job) needs a user name and a job name before OK can be pressed.
enum class PasswordDialogMode { kAny = 0, kNamesRequired = 1 };

class CPassWordDlg : public CDialogCommon {
public:
    CPassWordDlg(const DialogRequest& request, PasswordDialogMode mode) : CDialogCommon(request), mode_(mode) {}

    /// False, and the dialog stays open, when a field holds a text that the model refuses.
    bool OnApply() override;
    /// Only the panel password keeps to letters and digits.
    virtual bool IsAlphanumericOnly(UICore::Fid fid) const { return fid == fid::kPanelPassword; }
    /// Enables or disables OK for what the fields hold now, and refreshes the dialog when that changes.
    void Validate();
    bool IsOkEnabled() const { return okEnabled_; }
    PasswordDialogMode GetMode() const { return mode_; }

private:
    bool HasNames() const;

    bool okEnabled_ = true;
    PasswordDialogMode mode_;
};

/// A text field that remembers its first text and, in a dialog that asks for it, keeps to letters and digits.
class CPassWordDlgString : public COwnedCtrl<CPassWordDlg, CText> {
public:
    using COwnedCtrl::COwnedCtrl;

    bool OnInitDialog() override;
    void Refresh() override;
    /// Stores a text that was typed but not taken yet; false when the model refuses it.
    bool OnApply() override;
    /// The length of the field's text, or 0 before it is set up.
    size_t TextLength() const;
    const std::wstring& FirstText() const { return firstText_; }

private:
    bool initialised_ = false;
    std::wstring firstText_;
};

class CPassWordDlgUserName : public CPassWordDlgString {
public:
    using CPassWordDlgString::CPassWordDlgString;
};

class CPassWordDlgJobName : public CPassWordDlgString {
public:
    using CPassWordDlgString::CPassWordDlgString;
};

class CPassWordDlgPassWord : public CPassWordDlgString {
public:
    using CPassWordDlgString::CPassWordDlgString;
};

class CPassWordDlgOKButton : public COwnedCtrl<CPassWordDlg, COKButton> {
public:
    using COwnedCtrl::COwnedCtrl;
    ControlState FilterState(ControlState state) override;
};

/// Letters and digits, for the fields that keep to them.
void AcceptOnlyAlphanumerics(CText& text);
/// The window text, cut to the length that the dialogs read.
std::wstring FieldText(const CComCtrl& control);

}  // namespace UIProc
