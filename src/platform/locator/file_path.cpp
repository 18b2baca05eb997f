/*
 * Derives folders from the locator's file paths and works out the driver's data folders, shared
 * and per user. The static functions need no initialised locator: they join the given name to a
 * base folder and answer nothing when that base is missing or the result is too long. Only the
 * shared folder is created here.
 */
#include "platform/locator/file_path.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/files/io/file_reads.h"
#include "platform/files/machine_folders.h"
#include "platform/files/path.h"
#include "platform/system/caller_rights.h"

std::optional<std::wstring> IFilePath::GetFolderPath(DriverFileId id, std::wstring_view subfolder) const {
    const auto path = GetFilePath(id);
    if (!path) return std::nullopt;
    // The subfolder is not handed to GetFilePath, which would already place it in a data-folder
    // path; appended here, it appears once. C:\d\a.ini with "x" gives C:\d\x\.
    std::wstring folder = FolderOf(*path);
    if (!subfolder.empty()) folder.append(subfolder).append(L"\\");
    return folder;
}

std::optional<std::wstring> IFilePath::CreateCommonDataFolder(std::wstring_view name) {
    return CreateCommonDataFolder(name, AskCaller());
}

std::optional<std::wstring> IFilePath::CreateCommonDataFolder(std::wstring_view name, const Caller& caller) {
    const auto maker = MakerFolder(caller);
    if (!maker) return std::nullopt;
    std::wstring folder = JoinPath(*maker, name);
    if (folder.size() >= kPathCapacity) return std::nullopt;
    // Whoever made it, a folder that this caller may not trust is no data folder for it.
    return OpenOrCreateFolder(folder, kMachineFolderRights, caller) ? std::optional(folder) : std::nullopt;
}

std::optional<std::wstring> IFilePath::SecureCommonDataFolder(std::wstring_view name, std::wstring_view sharedUserFile,
                                                              std::span<const FolderOfItsOwn> ownRights) {
    const auto maker = MakerFolder();
    if (!maker) return std::nullopt;
    const std::wstring folder = JoinPath(*maker, name);
    if (IsAdministratorContext() && folder.size() < kPathCapacity && PathExists(folder)) {
        // Re-securing comes first because CreateCommonDataFolder refuses a folder that the caller
        // may not trust; its verdict alone decides the answer.
        ResecureFolder(folder, kMachineFolderRights, sharedUserFile, ownRights);
    }
    return CreateCommonDataFolder(name);
}

std::optional<std::wstring> IFilePath::UserDataFolder(std::wstring_view name) {
    const auto localData = GetShellFolder(CSIDL_LOCAL_APPDATA);
    if (!localData) return std::nullopt;
    std::wstring folder = JoinPath(JoinPath(*localData, L"KAVON"), name);
    if (folder.size() >= kPathCapacity) return std::nullopt;
    return folder;
}
