#include "platform/files/folder.h"

#include <shellapi.h>

#include "platform/files/io/file_reads.h"
#include "platform/files/path.h"
#include "platform/handles.h"

namespace {

/// Another process may create the folder at the same moment.
bool MakeFolder(const std::wstring& folder, SECURITY_ATTRIBUTES* security) {
    return CreateDirectoryW(folder.c_str(), security) || GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace

bool CKXDirCtrl::Exists(const std::wstring& path) {
    return PathExists(path);
}

bool CKXDirCtrl::CreateTree(const std::wstring& path, SECURITY_ATTRIBUTES* security) {
    const std::wstring folder = WithoutTrailingBackslash(FolderOf(path));
    if (folder.empty()) return false;
    if (Exists(folder) || MakeFolder(folder, security)) return true;
    return folder != path && CreateTree(folder, security) && MakeFolder(folder, security);
}

bool CKXDirCtrl::Delete(const std::wstring& path) {
    // A path that is not there is not marked either: what is created under it before the restart must stay.
    if (!Exists(path)) return false;

    const std::wstring list = WithoutTrailingBackslash(path) + L'\0';
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = list.c_str();
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_NOERRORUI | FOF_NO_CONNECTED_ELEMENTS;
    if (SHFileOperationW(&operation) == 0) return true;
    MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return false;
}

bool CKXDirCtrl::DeleteIfEmpty(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    UniqueFind search(FindFirstFileW(JoinPath(folder, L"*.*").c_str(), &entry));
    // A folder that cannot be listed is kept: deleting it would take whatever it holds.
    if (!search) return false;
    do {
        const std::wstring_view name = entry.cFileName;
        if (name != L"." && name != L"..") return false;
    } while (FindNextFileW(search.get(), &entry));
    if (GetLastError() != ERROR_NO_MORE_FILES) return false;
    search.reset();
    return Delete(folder);
}
