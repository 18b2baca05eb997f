// The folders and files that every user of the computer shares, and the ones of each user: made, checked, re-secured
// and deleted through handles, so that nobody with fewer rights can change what a more trusted road reads, writes or
// deletes there.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/files/rights/object_rights.h"

/// SYSTEM and Administrators full control, everyone else read and traverse; nothing inherited from above.
inline constexpr wchar_t kMachineFolderRights[] = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;WD)";

/// SYSTEM and Administrators full control, and nobody else, not even through inheritance.
inline constexpr wchar_t kAdministratorsOnlyRights[] = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";

/// A folder directly in one that is re-secured which keeps protected rights of its own rather than those passed on.
struct FolderOfItsOwn {
    std::wstring_view name;
    const wchar_t* rights = nullptr;
};

/// What the calling context takes from a folder or file that it did not just make: SYSTEM only what the computer owns
/// (SYSTEM or Administrators) and nobody else may change; anyone else also what it owns itself and nobody else may
/// change, which can mislead nobody but that user.
ExpectedObject TrustedHere(bool directory);
ExpectedObject TrustedHere(bool directory, const Caller& caller);

/// Opens a folder that this context may trust (or, given `trust`, one that meets it), creating it first with `rights`
/// when it is missing (its owner is then the caller). Nothing, and `reason` says why, when the folder is refused.
UniqueHandle OpenOrCreateFolder(const std::wstring& path, const wchar_t* rights, std::wstring* reason = nullptr,
                                std::optional<Trust> trust = std::nullopt);
/// The same for the checks of an opening that has asked who the caller is.
UniqueHandle OpenOrCreateFolder(const std::wstring& path, const wchar_t* rights, const Caller& caller,
                                std::wstring* reason = nullptr, std::optional<Trust> trust = std::nullopt);

/// "<common application data>\KAVON", created or checked: the one place that makes and judges the folder that the
/// shared store and the drivers' data folders share. Only an administrator or SYSTEM context makes it; such a context
/// takes a refused plain folder back in place, or moves a link, someone else's file or a folder that it cannot take
/// back aside and makes a new one. Nothing for a folder that this context may not trust.
std::optional<std::wstring> MakerFolder();
/// The same for the checks of an opening that has asked who the caller is.
std::optional<std::wstring> MakerFolder(const Caller& caller);

/// The bytes of a file that this context may trust, read through the handle that was checked. Nothing for a missing,
/// unreadable or refused file.
std::optional<Bytes> ReadTrustedFile(const std::wstring& path);
std::optional<Bytes> ReadTrustedFile(const std::wstring& path, const Caller& caller);

/// Holds the folder of `path`, a file's, without delete sharing when this context may trust it, so that what is then
/// written by that name goes into the folder that was judged and not through a link put in its place. Nothing for a
/// folder that is missing, a link or refused.
UniqueHandle HoldFolderOf(const std::wstring& path);
UniqueHandle HoldFolderOf(const std::wstring& path, const Caller& caller);

/// Deletes one file through a handle opened on its name, never on what a link names, in a folder that this context
/// may trust and that stays held until the file is gone. False when nothing was deleted.
bool DeleteFileByHandle(const std::wstring& path);

/// Deletes a folder and all in it, walking and deleting through handles: a link inside is removed itself and never
/// followed, and a folder that is a link, or that this context may not trust, is left alone. False when anything
/// stayed.
bool DeleteTreeByHandle(const std::wstring& folder);

/// Makes a plain folder (or a file of one link) that is there this context's own again, whatever its rights grant this
/// context: its owner first, taken with the take-ownership privilege, then the DACL of `rights`, protected. A link, a
/// second name or an object of the other kind is left alone. False when nothing was taken back.
bool TakeBack(const std::wstring& path, bool directory, const wchar_t* rights);

/// At installation, by an administrator or SYSTEM context: gives a folder of ours the owner of this context and
/// `rights`, lets everything in it inherit them, and removes by handle every file that is not a plain file of one
/// link, and every file that someone else owned but `sharedFile` directly in the folder. The folders in `ownRights`
/// get theirs instead, and what is in them inherits those. Each entry is taken first, whatever its rights grant this
/// context. False when the folder itself is a link or not a folder (changing nothing more), when any entry could be
/// neither re-secured nor removed, or when the folder still cannot be trusted.
bool ResecureFolder(const std::wstring& folder, const wchar_t* rights, std::wstring_view sharedFile = {},
                    std::span<const FolderOfItsOwn> ownRights = {});
