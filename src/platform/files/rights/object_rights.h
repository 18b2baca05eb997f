// What an open file or folder is, who owns it and who else may change it: the checks made before the driver trusts
// a file or folder that someone else could have made, all by handle.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/handles.h"
#include "platform/system/caller_rights.h"

enum class OwnerKind {
    kMachine,  // SYSTEM or Administrators, or the caller itself when it acts with the machine's rights
    kCaller,   // the user of the calling thread's effective token
    kOther,
};

struct ObjectFacts {
    bool directory = false;
    bool reparsePoint = false;
    DWORD links = 1;
    OwnerKind owner = OwnerKind::kOther;
    /// Someone besides SYSTEM, Administrators and the owner may write data or add entries.
    bool othersMayWrite = true;
    /// Someone besides SYSTEM, Administrators and the owner may delete, re-secure or take it.
    bool othersMayResecure = true;
    /// Someone besides SYSTEM, Administrators and the owner may read its data, or list it.
    bool othersMayRead = true;
};

/// Reads the facts of an object opened with READ_CONTROL and FILE_READ_ATTRIBUTES; nothing when they cannot be read.
/// Who the caller is comes from `caller` when the checks of this object or opening have asked already.
std::optional<ObjectFacts> InspectObject(HANDLE object);
std::optional<ObjectFacts> InspectObject(HANDLE object, const Caller& caller);

/// Whom an object must belong to before it is used.
enum class Trust {
    kMachineOnly,     // owned by SYSTEM or Administrators, and nobody else may write or re-secure it
    kMachineShared,   // owned by SYSTEM or Administrators; others may write data but not delete or re-secure it
    kCaller,          // owned by the calling user (or the machine), and nobody else may write or re-secure it
    kMachinePrivate,  // owned by SYSTEM or Administrators, and nobody else may read, write or re-secure it
};

struct ExpectedObject {
    bool directory = false;
    Trust trust = Trust::kMachineOnly;
};

/// Nothing when the facts meet the expectation, else why not ("a reparse point", "has 2 links", ...), for a trace line.
std::optional<std::wstring> RefusalReason(const ObjectFacts& facts, const ExpectedObject& expected);

/// Opens a file or folder itself, never what a link names: FILE_FLAG_OPEN_REPARSE_POINT, and for a folder
/// FILE_FLAG_BACKUP_SEMANTICS. The access always includes READ_CONTROL and FILE_READ_ATTRIBUTES so that the handle
/// can be inspected.
enum class ObjectKind {
    kFile,
    kFolder,
    kFileOrFolder,  ///< an entry of a listing: a folder is opened as such after an open as a file has failed
};
struct OpenRequest {
    DWORD access = 0;
    DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    DWORD disposition = OPEN_EXISTING;
    DWORD flags = 0;
    SECURITY_ATTRIBUTES* security = nullptr;
    /// What is meant. Only a folder is opened with backup semantics, since for a file they would let a caller who
    /// holds the backup or restore privilege pass by its access rights.
    ObjectKind object = ObjectKind::kFile;
};
UniqueHandle OpenWithoutFollowing(const std::wstring& path, const OpenRequest& request);

/// Opens `path` without following links and answers the handle only when it meets the expectation; otherwise
/// nothing, and `reason` says why (also "cannot be opened").
UniqueHandle OpenTrusted(const std::wstring& path, const OpenRequest& request, const ExpectedObject& expected,
                         std::wstring* reason = nullptr);
UniqueHandle OpenTrusted(const std::wstring& path, const OpenRequest& request, const ExpectedObject& expected,
                         const Caller& caller, std::wstring* reason = nullptr);

/// Deletes the object behind a handle that was opened with DELETE, by its handle.
bool DeleteByHandle(HANDLE object);

/// A security descriptor made from its text form; `attributes.lpSecurityDescriptor` points into `descriptor`.
class SecurityFromText {
public:
    explicit SecurityFromText(const wchar_t* sddl);
    SecurityFromText(const SecurityFromText&) = delete;
    SecurityFromText& operator=(const SecurityFromText&) = delete;

    explicit operator bool() const { return static_cast<bool>(descriptor_); }
    SECURITY_ATTRIBUTES* attributes() { return descriptor_ ? &attributes_ : nullptr; }
    PSECURITY_DESCRIPTOR descriptor() const { return descriptor_.get(); }

private:
    UniqueLocal<void> descriptor_;
    SECURITY_ATTRIBUTES attributes_{};
};

/// Removes, each by its own handle, the entries of a folder that someone may have planted: links, mount points and
/// files with more than one link. Plain files and folders stay. False when the folder is itself a link, cannot be
/// listed, or an entry could not be removed.
bool RemovePlantedEntries(const std::wstring& folder);

/// Opens a plain file of the caller's own with one link, creating it when it is missing, and holds it so that its
/// name names that file until the handle closes (no delete sharing); nothing for a link, a file with another link,
/// or one that someone else made or may change. For a file written by name while it is held.
UniqueHandle HoldOwnFile(const std::wstring& path, std::wstring* reason = nullptr);
