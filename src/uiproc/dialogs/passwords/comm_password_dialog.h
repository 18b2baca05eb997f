// The user name, job name and password that a printer with an authenticated connection takes with each job.
#pragma once

#include <string>
#include <vector>

#include "uiproc/dialogs/passwords/password_function.h"
#include "uiproc/framework/controls/control_templates.h"
#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/statics.h"
#include "uiproc/framework/controls/standard/text_edit.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

/// Mode 0 checks the names while the confidential job is on, mode 1 while the job is stored.
enum class CommPasswordMode { kConfidentialJob = 0, kStoredJob = 1 };

class CCommExPasswordDialog : public CDialogCommon, public IPasswordFunctionDialog {
public:
    CCommExPasswordDialog(const DialogRequest& request, CommPasswordMode mode) : CDialogCommon(request), mode_(mode) {}

    bool OnInitDialog() override;
    bool IsAlphanumericOnly(UICore::Fid fid) override;

    CommPasswordMode GetMode() const { return mode_; }
    /// Whether the Windows login name has characters that the printer refuses.
    bool IsLoginNameUnusable() const { return loginNameUnusable_; }
    /// Whether every name and password field holds what the printer accepts.
    bool AreFieldsValid() const;

private:
    std::vector<IPasswordFunction*> fields_;
    bool loginNameUnusable_ = false;
    CommPasswordMode mode_;
};

/// The Windows login name, cut to the length that the dialogs read; empty when it cannot be read.
std::wstring LoginName();

/// A name or password field of the dialog; its owner is null in a dialog of another kind.
template <class T>
using CCommPasswordField = CCommExPasswordFuncControl<COwnedCtrl<CCommExPasswordDialog, T>>;

/// A typed name or password, checked by the printer's length rules.
class CCommExPasswordNameInputControl : public CCommPasswordField<CText> {
public:
    using CCommExPasswordFuncControl::CCommExPasswordFuncControl;

    bool OnInitDialog() override;
    void Refresh() override;
    bool IsModified() override;
    bool StoreValue(const StoreOptions& options) override;
    bool OnApply() override;

protected:
    /// The copy that the field shows and keeps what is typed; the model is written only by `OnApply`.
    virtual std::wstring& Copy() = 0;
    /// Whether the field's text goes into the model.
    virtual bool IsTyped() { return true; }
    /// The dialog's mode; the confidential job's outside the dialog.
    CommPasswordMode Mode() const;
};

class CTextCommExPasswordDlgPassword : public CCommExPasswordNameInputControl {
public:
    using CCommExPasswordNameInputControl::CCommExPasswordNameInputControl;

    bool OnInitDialog() override;
    bool IsValid() override;

protected:
    std::wstring& Copy() override { return copy_; }

private:
    std::wstring copy_;
};

/// The user name or the job name, as typed when its switch says so; their copies outlive the dialog.
class CCommExTypedNameControl : public CCommExPasswordNameInputControl {
public:
    using CCommExPasswordNameInputControl::CCommExPasswordNameInputControl;

    bool OnInitDialog() override;
    bool IsValid() override;

protected:
    /// The function that says whether the name is typed.
    virtual UICore::Fid TypedSwitch() const = 0;
    virtual bool IsLengthValid(const std::wstring& text) = 0;
    bool IsTyped() override;
};

class CTextCommExPasswordDlgUserName : public CCommExTypedNameControl {
public:
    using CCommExTypedNameControl::CCommExTypedNameControl;

protected:
    std::wstring& Copy() override;
    UICore::Fid TypedSwitch() const override { return fid::kJobUserNameTyped; }
    bool IsLengthValid(const std::wstring& text) override;

private:
    std::wstring fallback_;
};

class CTextCommExPasswordDlgJobName : public CCommExTypedNameControl {
public:
    using CCommExTypedNameControl::CCommExTypedNameControl;

protected:
    std::wstring& Copy() override;
    UICore::Fid TypedSwitch() const override { return fid::kJobNameTyped; }
    bool IsLengthValid(const std::wstring& text) override;

private:
    std::wstring fallback_;
};

/// Shows the Windows login name, which becomes the user name while no name is typed.
class CStaticCommExPasswordDlgLoginName : public CCommExPasswordFuncControl<CStatic> {
public:
    using CCommExPasswordFuncControl<CStatic>::CCommExPasswordFuncControl;

    bool OnInitDialog() override;
    bool OnApply() override;
    bool IsValid() override { return true; }
};

/// Chooses the login name as user name; unusable when the printer would refuse that name.
class CRadioCommExPasswordDlgLoginName : public CCommPasswordField<CRadio> {
public:
    using CCommExPasswordFuncControl::CCommExPasswordFuncControl;

    ControlState FilterState(ControlState state) override;
    bool IsValid() override { return true; }
};

class COKButtonCommExPasswordDlg : public COwnedCtrl<CCommExPasswordDialog, COKButton> {
public:
    using COwnedCtrl::COwnedCtrl;
    ControlState FilterState(ControlState state) override;
};

/// Writes a text into the model and shows the messages that the change raises.
bool ApplyText(CComCtrl& control, UICore::CUICore& model, UICore::Fid fid, const std::wstring& text);

}  // namespace UIProc
