/*
 * Limits what can be typed as a login and saves it under the current user's registry key for the
 * printer. The OK button finds both fields by type code, cuts their texts to the stored lengths
 * and writes the password before the user name; the base click runs only when both writes succeed.
 */
#include "uiproc/dialogs/passwords/restricted_login_dialog.h"

#include "platform/store/stored_values.h"
#include "platform/system/driver_keys.h"
#include "platform/system/protected_text.h"
#include "platform/system/registry.h"
#include "platform/text.h"
#include "uiproc/dialogs/passwords/job_password_dialog.h"
#include "uiproc/framework/factory/type_codes.h"

namespace UIProc {
namespace {

// What the registry keeps of each; the fields may show more.
constexpr size_t kStoredUserNameLength = 15;
constexpr size_t kStoredPasswordLength = 23;

std::wstring TextOfType(const CDialogCommon& dialog, ControlType type, size_t length) {
    // A dialog without such a field yields an empty text, not a failure.
    const CComCtrl* control = dialog.FindControlByType(type);
    return Truncated(control ? FieldText(*control) : std::wstring(), length);
}

}  // namespace

bool CRestrictFunctionDlgString::OnInitDialog() {
    initialised_ = false;
    SetCharRangeMode(CharRangeMode::kAccept);
    if (characters_ == LoginCharacters::kPassword) {
        // The two ranges leave a gap of two characters: the first ends at 0x39, the second starts
        // at 0x3C, so 0x3A and 0x3B, the colon and semicolon, are refused.
        AddCharRange(L' ', L'9');
        AddCharRange(L'<', L'~');
    } else {
        AcceptOnlyAlphanumerics(*this);
    }
    CText::OnInitDialog();
    if (std::wstring text = FieldText(*this); !text.empty()) firstText_ = std::move(text);
    initialised_ = true;
    return true;
}

bool CRestrictFunctionDlgOKButton::OnClick() {
    if (!SaveLogin()) {
        MessageBeep(MB_ICONWARNING);
        return true;
    }
    return COKButton::OnClick();
}

bool CRestrictFunctionDlgOKButton::SaveLogin() {
    const CDialogCommon* dialog = GetParentDialog();
    const PRINTER_INFO_2W* printer = Hub() ? Hub()->GetPrinterInfo2() : nullptr;
    if (!dialog || !Manager() || !printer) return false;
    const std::wstring password = TextOfType(*dialog, ControlType::kRestrictPassword, kStoredPasswordLength);
    // A user name of 20 characters is stored as its first 15.
    const std::wstring userName = TextOfType(*dialog, ControlType::kRestrictUserName, kStoredUserNameLength);

    CKXRegCtrl key;
    // From here a failed password write also skips the user name.
    if (!key.Create(HKEY_CURRENT_USER, DriverKeyPath(*printer))) return false;
    // The password is never written in the clear: without protection nothing is written.
    return SetProtectedString(key, stored_value::kAccessPassword, password) &&
           key.SetString(stored_value::kAccessUserName, userName);
}

}  // namespace UIProc
