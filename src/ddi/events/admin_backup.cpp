#include "ddi/events/admin_backup.h"

#include <algorithm>

#include "platform/files/io/file_reads.h"
#include "platform/files/io/file_replacement.h"
#include "platform/files/machine_folders.h"
#include "platform/files/path.h"
#include "platform/handles.h"
#include "platform/spooler/printer_data.h"
#include "uicore/files/model_sources.h"

namespace DDI {
namespace {

constexpr size_t kBackupPathCapacity = 384;
constexpr wchar_t kBackupFolder[] = L"BackUpAdminData";
constexpr wchar_t kBackupExtension[] = L".UCB";

/// A printer's name as one file name: a server's backslashes become commas, anything else unfit an underscore.
std::wstring FileNameFor(std::wstring_view printerName) {
    std::wstring name(printerName);
    std::ranges::replace_if(
        name, [](wchar_t c) { return c < L' ' || std::wstring_view(L"<>:\"/|?*").find(c) != std::wstring_view::npos; },
        L'_');
    std::ranges::replace(name, L'\\', L',');
    return name;
}

/// Held without delete sharing while the backup is written, read or deleted, so that it cannot be swapped meanwhile.
/// The backup holds settings that are not for every user: a folder that anyone but the machine may read, or that
/// someone else made first or is a link, could hand them the backup or let them plant one, and is not used.
UniqueHandle HoldBackupFolder(const std::wstring& backupPath, bool create) {
    const std::wstring folder = WithoutTrailingBackslash(FolderOf(backupPath));
    if (create) return OpenOrCreateFolder(folder, kAdministratorsOnlyRights, nullptr, Trust::kMachinePrivate);
    return OpenTrusted(folder, {.access = FILE_LIST_DIRECTORY, .share = FILE_SHARE_READ | FILE_SHARE_WRITE},
                       {.directory = true, .trust = Trust::kMachinePrivate});
}

}  // namespace

FolderOfItsOwn AdminBackupFolder() {
    return {kBackupFolder, kAdministratorsOnlyRights};
}

std::optional<std::wstring> AdminBackupPath(std::wstring_view dataFolder, std::wstring_view printerName) {
    if (dataFolder.empty() || printerName.empty()) return std::nullopt;
    std::wstring path = JoinPath(JoinPath(dataFolder, kBackupFolder), FileNameFor(printerName) + kBackupExtension);
    if (path.size() >= kBackupPathCapacity) return std::nullopt;
    return path;
}

bool BackUpAdminConfiguration(HANDLE printer, const std::wstring& backupPath) {
    const auto configuration = GetPrinterDataBinary(printer, UICore::kAdminConfigurationValue);
    if (!configuration) return false;
    const UniqueHandle folder = HoldBackupFolder(backupPath, true);
    return folder && ReplaceFileContents(backupPath, *configuration);
}

bool RestoreAdminConfiguration(HANDLE printer, const std::wstring& backupPath) {
    const UniqueHandle folder = HoldBackupFolder(backupPath, false);
    const UniqueHandle file =
        folder
            ? OpenTrusted(backupPath, {.access = GENERIC_READ | DELETE, .share = FILE_SHARE_READ}, TrustedHere(false))
            : UniqueHandle();
    const auto backup = file ? ReadOpenFile(file.get()) : std::nullopt;
    if (!backup || SetPrinterDataBinary(printer, UICore::kAdminConfigurationValue, *backup) != ERROR_SUCCESS) {
        return false;
    }
    return DeleteByHandle(file.get());  // only now: until the write, this was the only copy
}

}  // namespace DDI
