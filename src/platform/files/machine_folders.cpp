#include "platform/files/machine_folders.h"

#include <aclapi.h>
#include <shlobj.h>

#include <algorithm>
#include <vector>

#include "platform/files/io/file_reads.h"
#include "platform/files/path.h"
#include "platform/store/engine/store_log.h"
#include "platform/system/caller_rights.h"
#include "platform/text.h"

namespace {

constexpr wchar_t kMakerFolder[] = L"KAVON";
/// The machine folder's rights, owned by the administrators whichever of SYSTEM or an administrator makes it.
constexpr wchar_t kMakerFolderRights[] = L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;0x1200a9;;;WD)";
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
/// A folder held without delete sharing cannot be renamed or replaced by a link while the names in it are used.
constexpr DWORD kShareHeld = FILE_SHARE_READ | FILE_SHARE_WRITE;

/// The names in an open folder, listed through its handle.
std::vector<std::wstring> NamesIn(HANDLE folder) {
    std::vector<std::wstring> names;
    alignas(FILE_ID_BOTH_DIR_INFO) BYTE buffer[16384];
    for (auto kind = FileIdBothDirectoryRestartInfo; GetFileInformationByHandleEx(folder, kind, buffer, sizeof buffer);
         kind = FileIdBothDirectoryInfo) {
        for (size_t offset = 0;;) {
            const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(buffer + offset);
            const std::wstring name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
            if (name != L"." && name != L"..") names.push_back(name);
            if (entry->NextEntryOffset == 0) break;
            offset += entry->NextEntryOffset;
        }
    }
    return names;
}

/// The owner that this context gives what it re-secures: itself when it is SYSTEM, else the administrators.
std::optional<Bytes> OwnerOfThisContext() {
    Bytes sid(SECURITY_MAX_SID_SIZE);
    DWORD size = SECURITY_MAX_SID_SIZE;
    const auto kind = IsSystemContext() ? WinLocalSystemSid : WinBuiltinAdministratorsSid;
    if (!CreateWellKnownSid(kind, nullptr, sid.data(), &size)) return std::nullopt;
    sid.resize(size);
    return sid;
}

/// Gives the object the owner and `dacl`; a null `dacl` means none of its own, only what the folder above passes on.
bool SetOwnerAndRights(HANDLE object, ACL* dacl) {
    const auto owner = OwnerOfThisContext();
    if (!owner) return false;
    ACL empty;
    if (!dacl && !InitializeAcl(&empty, sizeof empty, ACL_REVISION)) return false;
    const SECURITY_INFORMATION what =
        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION |
        (dacl ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION);
    return SetSecurityInfo(object, SE_FILE_OBJECT, what, const_cast<uint8_t*>(owner->data()), nullptr,
                           dacl ? dacl : &empty, nullptr) == ERROR_SUCCESS;
}

bool IsTrusted(HANDLE object, bool directory) {
    const Caller caller = AskCaller();
    const auto facts = InspectObject(object, caller);
    return facts && !RefusalReason(*facts, TrustedHere(directory, caller));
}

/// Whether the object's owner is one whose files this context would have written itself.
bool OwnedHere(const ObjectFacts& facts) {
    return facts.owner == OwnerKind::kMachine || (!IsSystemContext() && facts.owner == OwnerKind::kCaller);
}

/// Enables a privilege of the calling thread's token (its own, else the process's) for as long as it lives, and then
/// puts back what it found.
class PrivilegeEnabled {
public:
    explicit PrivilegeEnabled(const wchar_t* name) {
        HANDLE token = nullptr;
        if (!OpenThreadToken(GetCurrentThread(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, TRUE, &token) &&
            !OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
            return;
        }
        token_.reset(token);
        TOKEN_PRIVILEGES wanted{.PrivilegeCount = 1};
        if (!LookupPrivilegeValueW(nullptr, name, &wanted.Privileges[0].Luid)) return;
        wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        DWORD size = sizeof previous_;
        adjusted_ = AdjustTokenPrivileges(token_.get(), FALSE, &wanted, sizeof previous_, &previous_, &size) &&
                    GetLastError() == ERROR_SUCCESS;
    }
    ~PrivilegeEnabled() {
        if (adjusted_) AdjustTokenPrivileges(token_.get(), FALSE, &previous_, 0, nullptr, nullptr);
    }
    PrivilegeEnabled(const PrivilegeEnabled&) = delete;
    PrivilegeEnabled& operator=(const PrivilegeEnabled&) = delete;

private:
    UniqueHandle token_;
    TOKEN_PRIVILEGES previous_{};
    bool adjusted_ = false;
};

/// Opens an entry with no more than its folder's delete-child and list rights grant, whatever the entry's own rights
/// say: enough to learn what it is and to delete it. It is held without delete sharing, so that the name stays its
/// own while it is re-secured through other handles.
UniqueHandle OpenEntryToJudge(const std::wstring& path) {
    return UniqueHandle(CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES, kShareHeld, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

/// Makes an entry that is held open this context's own: its owner first, with the take-ownership privilege, so that
/// rights that grant this context nothing do not stop it, then `dacl` (null: only what the folder above passes on).
bool TakeAndResecure(const std::wstring& path, ACL* dacl) {
    const auto owner = OwnerOfThisContext();
    if (!owner) return false;
    {
        const PrivilegeEnabled take(SE_TAKE_OWNERSHIP_NAME);
        const UniqueHandle owned(CreateFileW(path.c_str(), WRITE_OWNER, kShareAll, nullptr, OPEN_EXISTING,
                                             FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!owned ||
            SetSecurityInfo(owned.get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION,
                            const_cast<uint8_t*>(owner->data()), nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            return false;
        }
    }
    const UniqueHandle secured =
        OpenWithoutFollowing(path, {.access = WRITE_DAC, .share = kShareAll, .flags = FILE_FLAG_BACKUP_SEMANTICS});
    return secured && SetOwnerAndRights(secured.get(), dacl);
}

/// Clears the read-only attribute of a file that has no other name, whose attributes are its own, so that it can go.
void ClearReadOnly(const std::wstring& path, const BY_HANDLE_FILE_INFORMATION& info) {
    if (info.nNumberOfLinks != 1 || !(info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)) return;
    const UniqueHandle file = OpenWithoutFollowing(
        path, {.access = FILE_WRITE_ATTRIBUTES, .share = kShareAll, .flags = FILE_FLAG_BACKUP_SEMANTICS});
    // Zero would leave the attributes as they are; "normal" stands only alone.
    const DWORD rest = info.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY;
    FILE_BASIC_INFO plain{.FileAttributes = rest ? rest : FILE_ATTRIBUTE_NORMAL};
    if (file) SetFileInformationByHandle(file.get(), FileBasicInfo, &plain, sizeof plain);
}

/// Re-secures or removes everything in a folder that is held; false when any entry could be neither.
bool ResecureEntries(HANDLE folder, const std::wstring& path, std::wstring_view sharedFile,
                     std::span<const FolderOfItsOwn> ownRights) {
    bool complete = true;
    for (const std::wstring& name : NamesIn(folder)) {
        const std::wstring entryPath = JoinPath(path, name);
        const UniqueHandle entry = OpenEntryToJudge(entryPath);
        BY_HANDLE_FILE_INFORMATION info;
        if (!entry || !GetFileInformationByHandle(entry.get(), &info)) {
            complete = false;
            continue;
        }
        const bool directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool link = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        // A file is kept only when it is provably ours: one that this context would have written itself, or the one
        // that every user shared before, kept as each user's starting point. Its owner is read before it is taken.
        bool keep = false;
        if (!link && !directory && info.nNumberOfLinks == 1) {
            const UniqueHandle looked = OpenWithoutFollowing(entryPath, {.access = 0, .share = kShareAll});
            const auto facts = looked ? InspectObject(looked.get()) : std::nullopt;
            const bool shared =
                !sharedFile.empty() &&
                CompareStringOrdinal(name.c_str(), -1, std::wstring(sharedFile).c_str(), -1, TRUE) == CSTR_EQUAL;
            keep = facts && (OwnedHere(*facts) || shared);
        }
        // A second name of a file elsewhere keeps the rights and attributes of that file: they are left alone.
        const bool readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
        const auto own = std::ranges::find_if(ownRights, [&](const FolderOfItsOwn& folder) {
            return CompareStringOrdinal(name.c_str(), -1, std::wstring(folder.name).c_str(), -1, TRUE) == CSTR_EQUAL;
        });
        const bool owned = directory && !link && own != ownRights.end();
        const SecurityFromText ownSecurity(owned ? own->rights : L"D:");
        ACL* ownDacl = nullptr;
        BOOL present = FALSE, defaulted = FALSE;
        if (owned &&
            (!ownSecurity || !GetSecurityDescriptorDacl(ownSecurity.descriptor(), &present, &ownDacl, &defaulted) ||
             !ownDacl)) {
            complete = false;
            continue;
        }
        const bool taken = info.nNumberOfLinks == 1 && ((directory && !link) || keep || readOnly) &&
                           TakeAndResecure(entryPath, ownDacl);
        if (directory && !link) {
            // Walked also when it could not be taken, so that what was planted in it goes all the same.
            const UniqueHandle walked = OpenWithoutFollowing(
                entryPath, {.access = FILE_LIST_DIRECTORY, .share = kShareAll, .flags = FILE_FLAG_BACKUP_SEMANTICS});
            const bool walkedAll = walked && ResecureEntries(walked.get(), entryPath, {}, {});
            complete = walkedAll && (taken || IsTrusted(walked.get(), true)) && complete;
            continue;
        }
        if (keep) {
            const UniqueHandle kept = OpenWithoutFollowing(entryPath, {.access = 0, .share = kShareAll});
            if (kept && IsTrusted(kept.get(), false)) continue;
        }
        ClearReadOnly(entryPath, info);
        complete = DeleteByHandle(entry.get()) && complete;
    }
    return complete;
}

/// Gives an object that is held a name beside its own, never following a link: the link itself moves.
bool MoveAside(HANDLE object, const std::wstring& path, std::wstring& aside) {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    aside = FormatText(L"%s.moved-%08x%08x", path.c_str(), now.dwHighDateTime, now.dwLowDateTime);
    const size_t nameBytes = aside.size() * sizeof(wchar_t);
    std::vector<BYTE> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = FALSE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(nameBytes);
    std::copy(aside.begin(), aside.end(), rename->FileName);
    return SetFileInformationByHandle(object, FileRenameInfo, rename, static_cast<DWORD>(buffer.size()));
}

/// For a SYSTEM or administrator context that refused the maker folder: a plain folder (whoever made it) is taken
/// back in place, its owner and rights reset and what was planted in it removed; a link, a file of someone else's,
/// or a folder that cannot be taken back is moved aside, itself and never what a link names, and a new folder made.
/// A file that the machine itself owns is left alone. Each step leaves a line in the store's log.
bool TakeBackOrMoveAside(const std::wstring& folder, SecurityFromText& security) {
    BOOL present = FALSE, defaulted = FALSE;
    ACL* dacl = nullptr;
    if (!GetSecurityDescriptorDacl(security.descriptor(), &present, &dacl, &defaulted) || !dacl) return false;
    UniqueHandle held = OpenEntryToJudge(folder);
    BY_HANDLE_FILE_INFORMATION info;
    if (!held || !GetFileInformationByHandle(held.get(), &info)) return false;
    const bool link = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    const bool directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (directory && !link) {
        // Once it is the machine's, nobody else can move it: it is held only to be listed, which is done by name.
        // A folder that was taken but still reads back as not the machine's stays where it is: a file system that
        // keeps no rights would show a new one just the same.
        const bool owned = TakeAndResecure(folder, dacl);
        held.reset();
        if (owned) {
            const UniqueHandle looked = OpenWithoutFollowing(
                folder, {.access = FILE_LIST_DIRECTORY, .share = kShareHeld, .object = ObjectKind::kFolder});
            const bool trusted = looked && RemovePlantedEntries(folder) && IsTrusted(looked.get(), true);
            TRVS::LogStoreEvent(trusted ? L"Warning-Take back KAVON." : L"Error-Fail to take back KAVON.");
            return trusted;
        }
        held = OpenEntryToJudge(folder);
        if (!held) return false;
    } else if (!link) {
        const UniqueHandle looked = OpenWithoutFollowing(folder, {.share = kShareAll});
        const auto facts = looked ? InspectObject(looked.get()) : std::nullopt;
        if (facts && facts->owner == OwnerKind::kMachine) return false;  // nobody with fewer rights put it there
    }
    std::wstring aside;
    if (!MoveAside(held.get(), folder, aside)) {
        TRVS::LogStoreEvent(L"Error-Fail to move aside KAVON.");
        return false;
    }
    held.reset();
    TRVS::LogStoreEvent(FormatText(L"Warning-Move aside KAVON to %s.", FileNameOf(aside).c_str()).c_str());
    // Made or not, it is judged again: someone may have made one in the moment between.
    CreateDirectoryW(folder.c_str(), security.attributes());
    const UniqueHandle made = OpenWithoutFollowing(
        folder, {.access = FILE_LIST_DIRECTORY, .share = kShareHeld, .object = ObjectKind::kFolder});
    return made && IsTrusted(made.get(), true);
}

}  // namespace

ExpectedObject TrustedHere(bool directory) {
    return TrustedHere(directory, AskCaller());
}

ExpectedObject TrustedHere(bool directory, const Caller& caller) {
    return {.directory = directory, .trust = caller.kind == CallerKind::kSystem ? Trust::kMachineOnly : Trust::kCaller};
}

UniqueHandle OpenOrCreateFolder(const std::wstring& path, const wchar_t* rights, std::wstring* reason,
                                std::optional<Trust> trust) {
    return OpenOrCreateFolder(path, rights, AskCaller(), reason, trust);
}

UniqueHandle OpenOrCreateFolder(const std::wstring& path, const wchar_t* rights, const Caller& caller,
                                std::wstring* reason, std::optional<Trust> trust) {
    SecurityFromText security(rights);
    if (!security) {
        if (reason) *reason = L"has no rights to be made with";
        return {};
    }
    // Made or not, the folder is judged through the handle: someone else may have made it a moment before.
    CreateDirectoryW(path.c_str(), security.attributes());
    const ExpectedObject expected =
        trust ? ExpectedObject{.directory = true, .trust = *trust} : TrustedHere(true, caller);
    return OpenTrusted(path, {.access = FILE_LIST_DIRECTORY, .share = kShareHeld}, expected, caller, reason);
}

std::optional<std::wstring> MakerFolder() {
    return MakerFolder(AskCaller());
}

std::optional<std::wstring> MakerFolder(const Caller& caller) {
    const auto commonData = GetShellFolder(CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE);
    if (!commonData) return std::nullopt;
    const std::wstring folder = JoinPath(*commonData, kMakerFolder);
    const bool machine = caller.kind != CallerKind::kUser;
    SecurityFromText security(kMakerFolderRights);
    if (!security) return std::nullopt;
    // Only the machine makes it: one that a user made would be that user's, and refused by everyone else.
    if (machine) CreateDirectoryW(folder.c_str(), security.attributes());
    std::wstring reason;
    if (OpenTrusted(folder, {.access = FILE_LIST_DIRECTORY, .share = kShareHeld}, TrustedHere(true, caller), caller,
                    &reason)) {
        return folder;
    }
    TRVS::LogStoreEvent(FormatText(L"Error-Refuse KAVON: %s.", reason.c_str()).c_str());
    if (!machine || !TakeBackOrMoveAside(folder, security)) return std::nullopt;
    return folder;
}

bool TakeBack(const std::wstring& path, bool directory, const wchar_t* rights) {
    const SecurityFromText security(rights);
    BOOL present = FALSE, defaulted = FALSE;
    ACL* dacl = nullptr;
    if (!security || !GetSecurityDescriptorDacl(security.descriptor(), &present, &dacl, &defaulted) || !dacl) {
        return false;
    }
    // Held while it is taken, so that the name stays its own; what it is comes from its handle, not its rights.
    const UniqueHandle held = OpenEntryToJudge(path);
    BY_HANDLE_FILE_INFORMATION info;
    if (!held || !GetFileInformationByHandle(held.get(), &info)) return false;
    const bool isDirectory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || isDirectory != directory ||
        (!isDirectory && info.nNumberOfLinks != 1)) {
        return false;
    }
    return TakeAndResecure(path, dacl);
}

std::optional<Bytes> ReadTrustedFile(const std::wstring& path) {
    return ReadTrustedFile(path, AskCaller());
}

std::optional<Bytes> ReadTrustedFile(const std::wstring& path, const Caller& caller) {
    const UniqueHandle file = OpenTrusted(path, {.access = GENERIC_READ, .share = FILE_SHARE_READ | FILE_SHARE_DELETE},
                                          TrustedHere(false, caller), caller);
    return file ? ReadOpenFile(file.get()) : std::nullopt;
}

UniqueHandle HoldFolderOf(const std::wstring& path) {
    return HoldFolderOf(path, AskCaller());
}

UniqueHandle HoldFolderOf(const std::wstring& path, const Caller& caller) {
    return OpenTrusted(WithoutTrailingBackslash(FolderOf(path)),
                       {.access = FILE_LIST_DIRECTORY, .share = kShareHeld, .flags = FILE_FLAG_BACKUP_SEMANTICS},
                       TrustedHere(true, caller), caller);
}

bool DeleteFileByHandle(const std::wstring& path) {
    // The folder and the file are judged for one caller.
    const Caller caller = AskCaller();
    const UniqueHandle folder = HoldFolderOf(path, caller);
    if (!folder) return false;
    // A link to a folder is itself a folder, and goes too.
    const UniqueHandle file =
        OpenWithoutFollowing(path, {.access = DELETE, .share = kShareAll, .object = ObjectKind::kFileOrFolder});
    const auto facts = file ? InspectObject(file.get(), caller) : std::nullopt;
    return facts && (!facts->directory || facts->reparsePoint) && DeleteByHandle(file.get());
}

bool DeleteTreeByHandle(const std::wstring& folder) {
    const Caller caller = AskCaller();
    const UniqueHandle held = OpenTrusted(folder, {.access = DELETE | FILE_LIST_DIRECTORY, .share = kShareHeld},
                                          TrustedHere(true, caller), caller);
    if (!held) return false;
    bool complete = true;
    for (const std::wstring& name : NamesIn(held.get())) {
        const std::wstring path = JoinPath(folder, name);
        UniqueHandle entry =
            OpenWithoutFollowing(path, {.access = DELETE, .share = kShareAll, .object = ObjectKind::kFileOrFolder});
        const auto facts = entry ? InspectObject(entry.get()) : std::nullopt;
        if (!facts) {
            complete = false;
        } else if (facts->directory && !facts->reparsePoint) {
            entry.reset();  // the walk below holds the folder itself, without delete sharing
            complete = DeleteTreeByHandle(path) && complete;
        } else {
            BY_HANDLE_FILE_INFORMATION info;
            if (GetFileInformationByHandle(entry.get(), &info)) ClearReadOnly(path, info);
            complete = DeleteByHandle(entry.get()) && complete;
        }
    }
    return DeleteByHandle(held.get()) && complete;
}

bool ResecureFolder(const std::wstring& folder, const wchar_t* rights, std::wstring_view sharedFile,
                    std::span<const FolderOfItsOwn> ownRights) {
    // Taken first, so that rights which grant this context nothing, as someone who made it first may have set them,
    // do not keep it from being listed and re-secured.
    const bool secured = TakeBack(folder, true, rights);
    const UniqueHandle held = OpenWithoutFollowing(
        folder, {.access = FILE_LIST_DIRECTORY, .share = kShareHeld, .object = ObjectKind::kFolder});
    const auto facts = held ? InspectObject(held.get()) : std::nullopt;
    if (!facts || !facts->directory || facts->reparsePoint) return false;
    const bool complete = ResecureEntries(held.get(), folder, sharedFile, ownRights);
    return secured && complete && IsTrusted(held.get(), true);
}
