// The login of a printer that restricts its functions: a user name and password that every job of the user carries.
#pragma once

#include <string>

#include "uiproc/framework/controls/standard/buttons.h"
#include "uiproc/framework/controls/standard/text_edit.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIProc {

class CRestrictFunctionDlg : public CDialogCommon {
public:
    using CDialogCommon::CDialogCommon;
};

/// The characters that a field takes: any printable one but ":" and ";" for a password, letters and digits for a
/// user name.
enum class LoginCharacters { kPassword = 0, kUserName = 1 };

class CRestrictFunctionDlgString : public CText {
public:
    CRestrictFunctionDlgString(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info, CUIDataPackageCommon* package,
                               LoginCharacters characters)
        : CText(dialog, info, package), characters_(characters) {}

    bool OnInitDialog() override;
    const std::wstring& FirstText() const { return firstText_; }

private:
    LoginCharacters characters_;
    bool initialised_ = false;
    std::wstring firstText_;
};

class CRestrictFunctionDlgUserName : public CRestrictFunctionDlgString {
public:
    CRestrictFunctionDlgUserName(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info,
                                 CUIDataPackageCommon* package)
        : CRestrictFunctionDlgString(dialog, info, package, LoginCharacters::kUserName) {}
};

class CRestrictFunctionDlgPassWord : public CRestrictFunctionDlgString {
public:
    CRestrictFunctionDlgPassWord(CDialogCommon* dialog, const UIRes::CUSTControlInfo* info,
                                 CUIDataPackageCommon* package)
        : CRestrictFunctionDlgString(dialog, info, package, LoginCharacters::kPassword) {}
};

/// Stores the login for the current user, then closes as OK does. A login that cannot be stored keeps the dialog
/// open: the user would otherwise believe it saved.
class CRestrictFunctionDlgOKButton : public COKButton {
public:
    using COKButton::COKButton;
    bool OnClick() override;

private:
    bool SaveLogin();
};

}  // namespace UIProc
