#include "ddi/events/admin_backup.h"

#include <aclapi.h>
#include <sddl.h>

#include <algorithm>

#include "platform/files/file.h"
#include "platform/files/folder.h"
#include "platform/files/path.h"
#include "platform/handles.h"
#include "platform/spooler/printer_data.h"
#include "uicore/files/model_sources.h"

namespace DDI {
namespace {

constexpr size_t kBackupPathCapacity = 384;
constexpr wchar_t kBackupFolder[] = L"BackUpAdminData";
constexpr wchar_t kBackupExtension[] = L".UCB";
/// Full control for the system and the administrators, and nobody else, not even through inheritance.
constexpr wchar_t kBackupFolderRights[] = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";

/// A printer's name as one file name: a server's backslashes become commas, anything else unfit an underscore.
std::wstring FileNameFor(std::wstring_view printerName) {
    std::wstring name(printerName);
    std::ranges::replace_if(
        name, [](wchar_t c) { return c < L' ' || std::wstring_view(L"<>:\"/|?*").find(c) != std::wstring_view::npos; },
        L'_');
    std::ranges::replace(name, L'\\', L',');
    return name;
}

/// A folder that is there already must be a folder of its own, not a link to somewhere else.
bool CreateBackupFolder(const std::wstring& folder) {
    if (const DWORD attributes = GetFileAttributesW(folder.c_str()); attributes != INVALID_FILE_ATTRIBUTES) {
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    }
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kBackupFolderRights, SDDL_REVISION_1, &descriptor,
                                                              nullptr)) {
        return false;
    }
    const UniqueLocal<void> owner(descriptor);
    SECURITY_ATTRIBUTES security{sizeof security, descriptor, FALSE};
    return CKXDirCtrl::CreateTree(folder + L"\\", &security);
}

bool IsWellKnown(PSID sid, WELL_KNOWN_SID_TYPE type) {
    BYTE buffer[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof buffer;
    return CreateWellKnownSid(type, nullptr, buffer, &size) && EqualSid(sid, buffer);
}

bool IsCallingUser(PSID sid) {
    HANDLE token = nullptr;
    if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token) &&
        !OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return false;
    }
    const UniqueHandle owned(token);
    BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    return GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size) &&
           EqualSid(sid, reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
}

/// Whether the open file is a plain file of one name, owned by someone who could have written it rightly.
bool IsTrustworthy(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ||
        info.nNumberOfLinks != 1) {
        return false;
    }
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    const UniqueLocal<void> ownedDescriptor(descriptor);
    return owner && (IsWellKnown(owner, WinLocalSystemSid) || IsWellKnown(owner, WinBuiltinAdministratorsSid) ||
                     IsCallingUser(owner));
}

std::optional<Bytes> ReadTrustworthyFile(const std::wstring& path) {
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ | READ_CONTROL, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file || !IsTrustworthy(file.get())) return std::nullopt;
    const DWORD size = GetFileSize(file.get(), nullptr);
    if (size == INVALID_FILE_SIZE) return std::nullopt;
    Bytes content(size);
    DWORD read = 0;
    if (size && (!ReadFile(file.get(), content.data(), size, &read, nullptr) || read != size)) return std::nullopt;
    return content;
}

}  // namespace

std::optional<std::wstring> AdminBackupPath(std::wstring_view dataFolder, std::wstring_view printerName) {
    if (dataFolder.empty() || printerName.empty()) return std::nullopt;
    std::wstring path = JoinPath(JoinPath(dataFolder, kBackupFolder), FileNameFor(printerName) + kBackupExtension);
    if (path.size() >= kBackupPathCapacity) return std::nullopt;
    return path;
}

bool BackUpAdminConfiguration(HANDLE printer, const std::wstring& backupPath) {
    const auto configuration = GetPrinterDataBinary(printer, UICore::kAdminConfigurationValue);
    if (!configuration) return false;
    return CreateBackupFolder(WithoutTrailingBackslash(FolderOf(backupPath))) &&
           ReplaceFileContents(backupPath, *configuration);
}

bool RestoreAdminConfiguration(HANDLE printer, const std::wstring& backupPath) {
    const auto backup = ReadTrustworthyFile(backupPath);
    if (!backup || SetPrinterDataBinary(printer, UICore::kAdminConfigurationValue, *backup) != ERROR_SUCCESS) {
        return false;
    }
    return DeleteFileW(backupPath.c_str());  // only now: until the write, this was the only copy
}

}  // namespace DDI
