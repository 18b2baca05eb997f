// The driver-file locator as its borrowers see it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/machine_folders.h"
#include "platform/locator/driver_file_id.h"
#include "platform/text.h"

/// Every query answers nothing before initialisation, for an id that the locator does not know, and for an absent key.
class IFilePath {
public:
    virtual ~IFilePath() = default;

    /// The full path; the file need not exist. The subfolder applies only to files below the common data folder.
    virtual std::optional<std::wstring> GetFilePath(DriverFileId id, std::wstring_view subfolder = {}) const = 0;
    /// The folder of that path, then the subfolder if any, with a trailing backslash.
    std::optional<std::wstring> GetFolderPath(DriverFileId id, std::wstring_view subfolder = {}) const;
    /// The plain INI value, cut to `capacity` - 1 characters. It may be empty.
    virtual std::optional<std::wstring> GetIniString(DriverFileId id, size_t capacity = kNameCapacity) const = 0;
    /// The driver's own folder below the common application data, without a trailing backslash.
    virtual std::optional<std::wstring> GetCommonDataFolder() const = 0;

    /// "KAVON\<name>" below the common application data, made when missing with rights that let only SYSTEM and the
    /// administrators change it. Nothing when this caller may not trust the folder that is there.
    static std::optional<std::wstring> CreateCommonDataFolder(std::wstring_view name);
    /// The same for a caller that was asked already: the maker's folder and this one are judged for that caller.
    static std::optional<std::wstring> CreateCommonDataFolder(std::wstring_view name, const Caller& caller);
    /// At installation: as CreateCommonDataFolder, where an administrator or SYSTEM context first re-secures in place a
    /// folder that is there (an earlier version's, or one that someone else made first). The user configuration that
    /// an earlier version shared there, `sharedUserFile`, stays whoever wrote it last; the folders in `ownRights` keep
    /// rights of their own.
    static std::optional<std::wstring> SecureCommonDataFolder(std::wstring_view name, std::wstring_view sharedUserFile,
                                                              std::span<const FolderOfItsOwn> ownRights = {});
    /// "KAVON\<name>" below the calling user's local application data, where only that user writes; not created here.
    static std::optional<std::wstring> UserDataFolder(std::wstring_view name);

    /// A path mode other than 0 withholds the local user configuration and the binary caches.
    bool IsPathModeSet() const { return GetPathMode().value_or(0) != 0; }
    bool IsPathModeNotOne() const { return GetPathMode().value_or(1) != 1; }
    bool IsPathModeTwo() const { return GetPathMode().value_or(0) == 2; }

protected:
    /// Nothing before initialisation.
    virtual std::optional<uint32_t> GetPathMode() const = 0;
};
