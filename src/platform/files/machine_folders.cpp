#include "platform/files/machine_folders.h"

#include <aclapi.h>
#include <shlobj.h>

#include <vector>

#include "platform/files/file.h"
#include "platform/files/path.h"
#include "platform/system/caller_rights.h"

namespace {

constexpr wchar_t kMakerFolder[] = L"KAVON";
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
    const auto facts = InspectObject(object);
    return facts && !RefusalReason(*facts, TrustedHere(directory));
}

/// Whether the object's owner is one whose files this context would have written itself.
bool OwnedHere(const ObjectFacts& facts) {
    return facts.owner == OwnerKind::kMachine || (!IsSystemContext() && facts.owner == OwnerKind::kCaller);
}

void ResecureEntries(HANDLE folder, const std::wstring& path, std::wstring_view sharedFile) {
    for (const std::wstring& name : NamesIn(folder)) {
        const std::wstring entryPath = JoinPath(path, name);
        const UniqueHandle entry = OpenWithoutFollowing(
            entryPath, {.access = DELETE | WRITE_DAC | WRITE_OWNER | FILE_LIST_DIRECTORY, .share = kShareHeld});
        const auto facts = entry ? InspectObject(entry.get()) : std::nullopt;
        if (!facts) continue;
        // A link, or a second name of a file elsewhere, cannot have been made by us: it goes, and what it names stays.
        // So does a file that someone else wrote, which new rights would make look like the machine's own; only the
        // one that every user shared before is kept, as each user's starting point.
        const bool shared =
            !sharedFile.empty() &&
            CompareStringOrdinal(name.c_str(), -1, std::wstring(sharedFile).c_str(), -1, TRUE) == CSTR_EQUAL;
        if (facts->reparsePoint || (!facts->directory && (facts->links != 1 || (!OwnedHere(*facts) && !shared)))) {
            DeleteByHandle(entry.get());
            continue;
        }
        SetOwnerAndRights(entry.get(), nullptr);
        if (facts->directory) {
            ResecureEntries(entry.get(), entryPath, {});
        } else if (!IsTrusted(entry.get(), false)) {
            DeleteByHandle(entry.get());
        }
    }
}

}  // namespace

ExpectedObject TrustedHere(bool directory) {
    return {.directory = directory, .trust = IsSystemContext() ? Trust::kMachineOnly : Trust::kCaller};
}

UniqueHandle OpenOrCreateFolder(const std::wstring& path, const wchar_t* rights, std::wstring* reason) {
    SecurityFromText security(rights);
    if (!security) {
        if (reason) *reason = L"has no rights to be made with";
        return {};
    }
    // Made or not, the folder is judged through the handle: someone else may have made it a moment before.
    CreateDirectoryW(path.c_str(), security.attributes());
    return OpenTrusted(path, {.access = FILE_LIST_DIRECTORY, .share = kShareHeld}, TrustedHere(true), reason);
}

std::optional<std::wstring> MakerFolder() {
    const auto commonData = GetShellFolder(CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE);
    if (!commonData) return std::nullopt;
    std::wstring folder = JoinPath(*commonData, kMakerFolder);
    if (OpenOrCreateFolder(folder, kMachineFolderRights)) return folder;
    if (!IsAdministratorContext()) return std::nullopt;
    // Only the folder itself: what lies in it belongs to the store and to each driver, which check it themselves.
    SecurityFromText security(kMachineFolderRights);
    BOOL present = FALSE, defaulted = FALSE;
    ACL* dacl = nullptr;
    const UniqueHandle held =
        OpenWithoutFollowing(folder, {.access = WRITE_DAC | WRITE_OWNER | FILE_LIST_DIRECTORY, .share = kShareHeld});
    const auto facts = held ? InspectObject(held.get()) : std::nullopt;
    if (!facts || !facts->directory || facts->reparsePoint || !security ||
        !GetSecurityDescriptorDacl(security.descriptor(), &present, &dacl, &defaulted) ||
        !SetOwnerAndRights(held.get(), dacl) || !IsTrusted(held.get(), true)) {
        return std::nullopt;
    }
    return folder;
}

std::optional<Bytes> ReadTrustedFile(const std::wstring& path) {
    const UniqueHandle file =
        OpenTrusted(path, {.access = GENERIC_READ, .share = FILE_SHARE_READ | FILE_SHARE_DELETE}, TrustedHere(false));
    return file ? ReadOpenFile(file.get()) : std::nullopt;
}

bool DeleteFileByHandle(const std::wstring& path) {
    const UniqueHandle folder = OpenTrusted(WithoutTrailingBackslash(FolderOf(path)),
                                            {.access = FILE_LIST_DIRECTORY, .share = kShareHeld}, TrustedHere(true));
    if (!folder) return false;
    const UniqueHandle file = OpenWithoutFollowing(path, {.access = DELETE, .share = kShareAll});
    const auto facts = file ? InspectObject(file.get()) : std::nullopt;
    return facts && (!facts->directory || facts->reparsePoint) && DeleteByHandle(file.get());
}

bool DeleteTreeByHandle(const std::wstring& folder) {
    const UniqueHandle held =
        OpenTrusted(folder, {.access = DELETE | FILE_LIST_DIRECTORY, .share = kShareHeld}, TrustedHere(true));
    if (!held) return false;
    bool complete = true;
    for (const std::wstring& name : NamesIn(held.get())) {
        const std::wstring path = JoinPath(folder, name);
        UniqueHandle entry = OpenWithoutFollowing(path, {.access = DELETE | FILE_WRITE_ATTRIBUTES, .share = kShareAll});
        const auto facts = entry ? InspectObject(entry.get()) : std::nullopt;
        if (!facts) {
            complete = false;
        } else if (facts->directory && !facts->reparsePoint) {
            entry.reset();  // the walk below holds the folder itself, without delete sharing
            complete = DeleteTreeByHandle(path) && complete;
        } else {
            FILE_BASIC_INFO plain{.FileAttributes = FILE_ATTRIBUTE_NORMAL};
            SetFileInformationByHandle(entry.get(), FileBasicInfo, &plain, sizeof plain);
            complete = DeleteByHandle(entry.get()) && complete;
        }
    }
    return DeleteByHandle(held.get()) && complete;
}

bool ResecureFolder(const std::wstring& folder, const wchar_t* rights, std::wstring_view sharedFile) {
    SecurityFromText security(rights);
    BOOL present = FALSE, defaulted = FALSE;
    ACL* dacl = nullptr;
    if (!security || !GetSecurityDescriptorDacl(security.descriptor(), &present, &dacl, &defaulted)) return false;
    const UniqueHandle held =
        OpenWithoutFollowing(folder, {.access = WRITE_DAC | WRITE_OWNER | FILE_LIST_DIRECTORY, .share = kShareHeld});
    const auto facts = held ? InspectObject(held.get()) : std::nullopt;
    if (!facts || !facts->directory || facts->reparsePoint) return false;
    SetOwnerAndRights(held.get(), dacl);
    ResecureEntries(held.get(), folder, sharedFile);
    return IsTrusted(held.get(), true);
}
