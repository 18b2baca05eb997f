#include "uiproc/dialogs/passwords/comm_password_dialog.h"

#include <algorithm>

#include "platform/system/user_name.h"
#include "uiproc/dialogs/passwords/job_password_dialog.h"
#include "uiproc/framework/context/ui_manager.h"

namespace UIProc {
namespace {

// The model keeps the names of this family's jobs to letters and digits with this option.
constexpr uint32_t kNamesAlphanumeric = 2;

bool IsAlphanumeric(wchar_t character) {
    return (character >= L'0' && character <= L'9') || (character >= L'A' && character <= L'Z') ||
           (character >= L'a' && character <= L'z');
}

}  // namespace

std::wstring LoginName() {
    return LogonUserName().value_or(std::wstring());
}

bool ApplyText(CComCtrl& control, UICore::CUICore& model, UICore::Fid fid, const std::wstring& text) {
    UICore::MessageList messages;
    const bool stored = model.SetStringValue(fid, text, {.messages = &messages}) == S_OK;
    for (const uint32_t mid : messages) control.ShowItemMessage(mid);
    return stored;
}

bool CCommExPasswordDialog::OnInitDialog() {
    if (!Manager() || !Hub() || !Model()) return true;
    loginNameUnusable_ = false;
    if (IsAlphanumericOnly(fid::kJobUserName)) {
        const std::wstring login = LoginName();
        if (!std::ranges::all_of(login, IsAlphanumeric)) {
            loginNameUnusable_ = true;
            Manager()->SetValue(fid::kJobUserNameTyped, toggle::kOn);
        }
    }
    fields_.clear();
    for (const auto& control : Controls()) {
        const UICore::Fid fid = control->GetItemId();
        if (fid != fid::kJobUserName && fid != fid::kJobName && fid != fid::kJobPassword) continue;
        if (auto* field = dynamic_cast<IPasswordFunction*>(control.get())) fields_.push_back(field);
    }
    return true;
}

bool CCommExPasswordDialog::IsAlphanumericOnly(UICore::Fid fid) {
    if (fid == fid::kJobPassword) return true;
    return Hub() && Manager() && Manager()->GetValue(fid::kDeviceOption) == kNamesAlphanumeric;
}

bool CCommExPasswordDialog::AreFieldsValid() const {
    return std::ranges::all_of(fields_, [](IPasswordFunction* field) { return field->IsValid(); });
}

CommPasswordMode CCommExPasswordNameInputControl::Mode() const {
    const CCommExPasswordDialog* dialog = Owner();
    return dialog ? dialog->GetMode() : CommPasswordMode::kConfidentialJob;
}

bool CCommExPasswordNameInputControl::OnInitDialog() {
    CText::OnInitDialog();
    const UICore::Fid fid = GetItemId();
    if ((fid == fid::kJobUserName || fid == fid::kJobName) && IsAlphanumericOnly()) AcceptOnlyAlphanumerics(*this);
    return true;
}

void CCommExPasswordNameInputControl::Refresh() {
    if (FieldText(*this) != Copy()) ShowText(Copy());
}

bool CCommExPasswordNameInputControl::IsModified() {
    return FieldText(*this) != Copy();
}

bool CCommExPasswordNameInputControl::StoreValue(const StoreOptions& /*options*/) {
    Copy() = FieldText(*this);
    return true;
}

bool CCommExPasswordNameInputControl::OnApply() {
    if (!IsTyped()) return true;
    UICore::CUICore* model = Model();
    return model && ApplyText(*this, *model, GetItemId(), FieldText(*this));
}

bool CTextCommExPasswordDlgPassword::OnInitDialog() {
    if (Model()) copy_ = Model()->StringValue(fid::kJobPassword).value_or(L"");
    return CCommExPasswordNameInputControl::OnInitDialog();
}

bool CTextCommExPasswordDlgPassword::IsValid() {
    return Manager() && Manager()->IsCommExPasswordValid(FieldText(*this));
}

bool CCommExTypedNameControl::IsTyped() {
    return Manager() && Manager()->GetValue(TypedSwitch()) == toggle::kOn;
}

bool CCommExTypedNameControl::OnInitDialog() {
    if (IsTyped() && Model()) Copy() = Model()->StringValue(GetItemId()).value_or(L"");
    return CCommExPasswordNameInputControl::OnInitDialog();
}

bool CCommExTypedNameControl::IsValid() {
    return !IsTyped() || IsLengthValid(FieldText(*this));
}

std::wstring& CTextCommExPasswordDlgUserName::Copy() {
    return Manager() ? Manager()->CommUserName() : fallback_;
}

bool CTextCommExPasswordDlgUserName::IsLengthValid(const std::wstring& text) {
    return Manager() && Manager()->IsCommExUserNameValid(text, Mode() == CommPasswordMode::kStoredJob);
}

std::wstring& CTextCommExPasswordDlgJobName::Copy() {
    return Manager() ? Manager()->CommJobName() : fallback_;
}

bool CTextCommExPasswordDlgJobName::IsLengthValid(const std::wstring& text) {
    return Manager() && Manager()->IsCommExJobNameValid(text, Mode() == CommPasswordMode::kStoredJob);
}

bool CStaticCommExPasswordDlgLoginName::OnInitDialog() {
    SetText(LoginName());
    return true;
}

bool CStaticCommExPasswordDlgLoginName::OnApply() {
    if (!Manager() || Manager()->GetValue(fid::kJobUserNameTyped) != toggle::kOff) return true;
    UICore::CUICore* model = Model();
    return model && ApplyText(*this, *model, GetItemId(), FieldText(*this));
}

ControlState CRadioCommExPasswordDlgLoginName::FilterState(ControlState state) {
    if (state == ControlState::kHidden) return state;
    const CCommExPasswordDialog* dialog = Owner();
    return dialog && dialog->IsLoginNameUnusable() ? ControlState::kDisabled : state;
}

ControlState COKButtonCommExPasswordDlg::FilterState(ControlState state) {
    if (state == ControlState::kHidden) return state;
    const CCommExPasswordDialog* dialog = Owner();
    return !dialog || dialog->AreFieldsValid() ? state : ControlState::kDisabled;
}

}  // namespace UIProc
