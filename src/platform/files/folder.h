// Creating and deleting folders.
#pragma once

#include <windows.h>

#include <string>

class CKXDirCtrl {
public:
    static bool Exists(const std::wstring& path);
    /// Creates the folder that holds `path`, with its parents. A path that ends with a backslash names the folder
    /// itself.
    static bool CreateTree(const std::wstring& path, SECURITY_ATTRIBUTES* security = nullptr);
    /// Deletes a file, or a folder with all in it. False when that had to be left to the next restart.
    static bool Delete(const std::wstring& path);
    /// False, deleting nothing, when the folder holds anything or cannot be listed.
    static bool DeleteIfEmpty(const std::wstring& folder);
};
