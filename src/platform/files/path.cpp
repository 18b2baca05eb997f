#include "platform/files/path.h"

#include <windows.h>
#include <shlobj.h>

namespace {

size_t FileNameStart(std::wstring_view path) {
    const size_t separator = path.find_last_of(L"\\/:");
    return separator == path.npos ? 0 : separator + 1;
}

}  // namespace

std::wstring FolderOf(std::wstring_view path) {
    return std::wstring(path.substr(0, FileNameStart(path)));
}

std::wstring FileNameOf(std::wstring_view path) {
    return std::wstring(path.substr(FileNameStart(path)));
}

std::wstring WithoutTrailingBackslash(std::wstring_view folder) {
    if (folder.ends_with(L'\\')) folder.remove_suffix(1);
    return std::wstring(folder);
}

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name) {
    if (name.starts_with(L'\\')) name.remove_prefix(1);
    return WithoutTrailingBackslash(folder).append(L"\\").append(name);
}

std::optional<std::wstring> GetShellFolder(int csidl) {
    wchar_t folder[MAX_PATH] = {};
    const bool create = (csidl & CSIDL_FLAG_CREATE) != 0;
    if (!SHGetSpecialFolderPathW(nullptr, folder, csidl & ~CSIDL_FLAG_CREATE, create)) return std::nullopt;
    return WithoutTrailingBackslash(folder);
}

std::optional<std::wstring> GetTemporaryFolder() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(std::size(folder), folder);
    if (length == 0 || length >= std::size(folder)) return std::nullopt;
    return folder;
}

std::optional<std::wstring> GetSystemFolder() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, std::size(folder));
    if (length == 0 || length >= std::size(folder)) return std::nullopt;
    return WithoutTrailingBackslash(folder);
}
