// The parts of a path, and the folders that the system names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Drive and directory with the trailing backslash; empty for a bare name.
std::wstring FolderOf(std::wstring_view path);
/// Name and extension.
std::wstring FileNameOf(std::wstring_view path);
/// Drops one trailing backslash.
std::wstring WithoutTrailingBackslash(std::wstring_view folder);
/// Folder and name with exactly one backslash between them.
std::wstring JoinPath(std::wstring_view folder, std::wstring_view name);

/// A shell folder by its CSIDL, without a trailing backslash. With CSIDL_FLAG_CREATE it is created when missing.
std::optional<std::wstring> GetShellFolder(int csidl);
/// The user's temporary folder, with its trailing backslash.
std::optional<std::wstring> GetTemporaryFolder();
/// The system folder, without a trailing backslash.
std::optional<std::wstring> GetSystemFolder();
