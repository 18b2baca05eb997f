#include "companion/password_dialog.h"

#include <array>
#include <cstddef>
#include <span>

#include "kxui/resource_ids.h"
#include "platform/guard.h"
#include "platform/locator/file_path_manager.h"
#include "platform/system/user_name.h"
#include "platform/text.h"
#include "uicore/ids.h"
#include "uiproc/dialogs/inkjet/ink_context.h"
#include "uiproc/framework/windows/dialog.h"

namespace UIExpFunc {
namespace {

/// Used when the logon name cannot be read and the INI names no other.
constexpr wchar_t kFallbackUserName[] = L"KAVONUser";

struct Field {
    UICore::Fid fid;
    std::span<WCHAR> text;
};

/// In the order in which they are loaded into the model.
std::array<Field, 3> FieldsOf(KX_JOB_PASSWORD& record) {
    return {
        {{fid::kJobUserName, record.userName}, {fid::kJobName, record.jobName}, {fid::kJobPassword, record.password}}};
}

}  // namespace

// Companion programs lay the record out byte for byte.
static_assert(offsetof(KX_JOB_PASSWORD, password) == 8 && offsetof(KX_JOB_PASSWORD, userName) == 24 &&
              offsetof(KX_JOB_PASSWORD, jobName) == 56 && sizeof(KX_JOB_PASSWORD) == 88);

bool CPasswordDialogInk::Initialize(HANDLE printer) {
    if (!printer) return false;
    auto package = std::make_unique<UIProc::CUIDataPackageInk>();
    if (!package->Initialize({.printer = printer, .permission = true, .sheet = DataMgr::SheetKind::kDocument})) {
        return false;
    }
    package_ = std::move(package);
    initialised_ = true;
    return true;
}

WORD CPasswordDialogInk::GetDialogId() const {
    return IDD_JOB_PASSWORD;
}

int CPasswordDialogCommon::Show(KX_JOB_PASSWORD* record) {
    UIProc::CUIProcManagerCommon* manager = package_ ? package_->GetUIProcManager() : nullptr;
    DataMgr::CDataManagerInk* hub = package_ ? package_->GetDataManager() : nullptr;
    if (!record || !manager || !hub || !hub->GetUICore()) return KXPW_FAILED;
    const auto dialog = manager->CreateDialog(GetDialogId(), package_.get());
    if (!dialog || !LoadRecord(*record)) return KXPW_FAILED;

    switch (dialog->DoModal(nullptr)) {
        case IDOK: return StoreRecord(*record) ? KXPW_CONFIRMED : KXPW_FAILED;
        case UIProc::CDialogCommon::kNotCreated: return FillDefaults(*record) ? KXPW_CONFIRMED : KXPW_FAILED;
        default: return KXPW_FAILED;
    }
}

bool CPasswordDialogCommon::LoadRecord(const KX_JOB_PASSWORD& record) {
    package_->GetUIProcManager()->SetValue(fid::kConfidentialJob, toggle::kOn);
    UICore::CUICore& model = *package_->GetDataManager()->GetUICore();
    KX_JOB_PASSWORD copy = record;
    bool stored = true;
    for (const Field& field : FieldsOf(copy)) {
        const std::wstring_view text = BoundedText(field.text);
        if (!text.empty()) stored = model.SetStringValue(field.fid, text) == S_OK;
    }
    return stored;
}

bool CPasswordDialogCommon::StoreRecord(KX_JOB_PASSWORD& record) const {
    const UICore::CUICore& model = *package_->GetDataManager()->GetUICore();
    // Everything is read before anything is written, so that a failure on the way leaves the record whole.
    std::array<std::optional<std::wstring>, 3> texts;
    const auto fields = FieldsOf(record);
    for (size_t i = 0; i < fields.size(); ++i) texts[i] = model.StringValue(fields[i].fid);
    for (size_t i = 0; i < fields.size(); ++i) SafeCopyString(fields[i].text, texts[i].value_or(L""));
    // The names typed come back either way; without a password the job could not be released.
    const auto& password = texts[std::size(texts) - 1];
    return password && !password->empty();
}

bool CPasswordDialogCommon::FillDefaults(KX_JOB_PASSWORD& record) const {
    const std::wstring userName = GetDefaultUserName();
    std::optional<std::wstring> password;
    if (BoundedText(record.password).empty()) {
        // A job without a password could never be released, so an installation that names none fails here.
        password = GetDefaultPassword();
        if (!password || password->empty()) return false;
    }
    SafeCopyString(record.userName, userName);
    if (password) SafeCopyString(record.password, *password);
    return true;
}

std::wstring CPasswordDialogCommon::GetDefaultUserName() const {
    constexpr size_t kLength = std::size(KX_JOB_PASSWORD{}.userName) - 1;
    std::wstring name = LogonUserName().value_or(L"");
    if (name.size() > kLength) name.resize(kLength);
    if (!name.empty()) return name;
    const auto* paths = package_->GetDataManager()->GetFilePathManager();
    const auto setting = paths ? paths->GetIniString(DriverFileId::kDefaultJobUserName) : std::nullopt;
    return setting && !setting->empty() ? *setting : kFallbackUserName;
}

std::optional<std::wstring> CPasswordDialogCommon::GetDefaultPassword() const {
    // The default password is the installation's to choose; without one the field stays empty.
    const auto* paths = package_->GetDataManager()->GetFilePathManager();
    return paths ? paths->GetIniString(DriverFileId::kDefaultJobPassword) : std::nullopt;
}

}  // namespace UIExpFunc

int WINAPI DispPasswordDialog(HANDLE printer, KX_JOB_PASSWORD* record, void* /*reserved*/) {
    std::unique_ptr<UIExpFunc::CPasswordDialogCommon> dialog;
    const bool made = Guarded(false, [&] {
        dialog = std::make_unique<UIExpFunc::CPasswordDialogInk>();
        return dialog->Initialize(printer);
    });
    if (!made) return KXPW_NO_DIALOG;
    // Nothing thrown may reach the caller; a failure after the context was made is a failure of the dialog.
    return Guarded(KXPW_FAILED, [&] { return dialog->Show(record); });
}
