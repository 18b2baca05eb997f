#include "platform/locator/file_path.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/files/folder.h"
#include "platform/files/path.h"
#include "platform/files/security.h"

std::optional<std::wstring> IFilePath::GetFolderPath(DriverFileId id, std::wstring_view subfolder) const {
    const auto path = GetFilePath(id);
    if (!path) return std::nullopt;
    std::wstring folder = FolderOf(*path);
    if (!subfolder.empty()) folder.append(subfolder).append(L"\\");
    return folder;
}

std::optional<std::wstring> IFilePath::CreateCommonDataFolder(std::wstring_view name) {
    const auto commonData = GetShellFolder(CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE);
    if (!commonData) return std::nullopt;
    std::wstring folder = JoinPath(JoinPath(*commonData, L"KAVON"), name);
    if (folder.size() >= kPathCapacity) return std::nullopt;
    if (CKXDirCtrl::Exists(folder)) return folder;

    if (!CKXDirCtrl::CreateTree(folder)) return std::nullopt;
    if (CreateDirectoryW(folder.c_str(), nullptr)) {
        CKXSecurity::AddEveryoneAce(folder, kSharedDataAccess);
    } else if (GetLastError() != ERROR_ALREADY_EXISTS) {
        return std::nullopt;
    }
    return folder;
}
