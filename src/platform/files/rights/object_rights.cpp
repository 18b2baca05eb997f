#include "platform/files/rights/object_rights.h"

#include <aclapi.h>
#include <sddl.h>

#include "platform/system/system_record.h"

namespace {

constexpr ACCESS_MASK kWriteRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_WRITE_ATTRIBUTES;
constexpr ACCESS_MASK kResecureRights = DELETE | WRITE_DAC | WRITE_OWNER | FILE_DELETE_CHILD;
constexpr ACCESS_MASK kReadRights = FILE_READ_DATA | FILE_READ_EA;

/// Entries for these SIDs never make an object untrusted: the machine, and the owner itself.
bool IsTrustedTrustee(PSID sid, PSID owner) {
    return IsWellKnownSid(sid, WinLocalSystemSid) || IsWellKnownSid(sid, WinBuiltinAdministratorsSid) ||
           (owner && EqualSid(sid, owner));
}

/// The rights that an entry which allows something grants, and to whom; nothing for an entry that grants nothing.
/// An entry of a kind that is not known here counts as granting everything to someone else.
struct Allowed {
    ACCESS_MASK mask = 0;
    PSID sid = nullptr;  // null: anyone
};
std::optional<Allowed> AllowedBy(const ACE_HEADER* header) {
    switch (header->AceType) {
        case ACCESS_DENIED_ACE_TYPE:
        case ACCESS_DENIED_OBJECT_ACE_TYPE:
        case ACCESS_DENIED_CALLBACK_ACE_TYPE:
        case ACCESS_DENIED_CALLBACK_OBJECT_ACE_TYPE:
        case SYSTEM_AUDIT_ACE_TYPE:
        case SYSTEM_ALARM_ACE_TYPE:
        case SYSTEM_MANDATORY_LABEL_ACE_TYPE: return std::nullopt;
        case ACCESS_ALLOWED_ACE_TYPE:
        case ACCESS_ALLOWED_CALLBACK_ACE_TYPE: {
            // The callback entry is laid out as the plain one, with the condition after the SID.
            const auto* allowed = reinterpret_cast<const ACCESS_ALLOWED_ACE*>(header);
            return Allowed{allowed->Mask, const_cast<DWORD*>(&allowed->SidStart)};
        }
        case ACCESS_ALLOWED_OBJECT_ACE_TYPE:
        case ACCESS_ALLOWED_CALLBACK_OBJECT_ACE_TYPE: {
            // The SID follows the object types that the flags say are present.
            const auto* allowed = reinterpret_cast<const ACCESS_ALLOWED_OBJECT_ACE*>(header);
            const auto* at = reinterpret_cast<const BYTE*>(&allowed->ObjectType);
            if (allowed->Flags & ACE_OBJECT_TYPE_PRESENT) at += sizeof(GUID);
            if (allowed->Flags & ACE_INHERITED_OBJECT_TYPE_PRESENT) at += sizeof(GUID);
            const auto* end = reinterpret_cast<const BYTE*>(header) + header->AceSize;
            PSID sid = const_cast<BYTE*>(at);
            if (at + sizeof(SID) > end || !IsValidSid(sid) || at + GetLengthSid(sid) > end) return Allowed{~0u};
            return Allowed{allowed->Mask, sid};
        }
        default: return Allowed{~0u};
    }
}

void ReadGrants(ACL* dacl, PSID owner, ObjectFacts& facts) {
    if (!dacl) return;  // a null DACL lets everyone do everything: the defaults stay
    facts.othersMayWrite = false;
    facts.othersMayResecure = false;
    facts.othersMayRead = false;
    GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
    for (DWORD index = 0; index < dacl->AceCount; ++index) {
        void* entry = nullptr;
        if (!GetAce(dacl, index, &entry)) continue;
        const auto* header = static_cast<const ACE_HEADER*>(entry);
        if (header->AceFlags & INHERIT_ONLY_ACE) continue;
        const auto allowed = AllowedBy(header);
        if (!allowed || (allowed->sid && IsTrustedTrustee(allowed->sid, owner))) continue;
        // Generic rights stand for the file rights that they map to.
        ACCESS_MASK mask = allowed->mask;
        MapGenericMask(&mask, &mapping);
        if (mask & kWriteRights) facts.othersMayWrite = true;
        if (mask & kResecureRights) facts.othersMayResecure = true;
        if (mask & kReadRights) facts.othersMayRead = true;
    }
}

/// `known` is who the caller is when it was asked already; else the token is asked, once, only for an owner that is
/// not the machine's.
OwnerKind KindOf(PSID owner, const Caller* known) {
    if (!owner) return OwnerKind::kOther;
    if (IsWellKnownSid(owner, WinLocalSystemSid) || IsWellKnownSid(owner, WinBuiltinAdministratorsSid)) {
        return OwnerKind::kMachine;
    }
    const Caller asked = known ? Caller{} : AskCaller();
    const Caller& caller = known ? *known : asked;
    if (!caller.userSid || !EqualSid(owner, const_cast<uint8_t*>(caller.userSid->data()))) return OwnerKind::kOther;
    // Nobody with fewer rights can make an object that the caller owns, so what a caller with the machine's rights
    // owns is, to that caller, as sound as what Administrators own. Some file systems report every object as the
    // user's own, whatever the descriptor it was made with.
    return caller.kind != CallerKind::kUser ? OwnerKind::kMachine : OwnerKind::kCaller;
}

/// The owner and the DACL of an object; null when they cannot be read.
SystemRecord<SECURITY_DESCRIPTOR_RELATIVE> ObjectDescriptor(HANDLE object) {
    constexpr SECURITY_INFORMATION kWanted = OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    return SystemRecord<SECURITY_DESCRIPTOR_RELATIVE>([&](void* buffer, DWORD size, DWORD* needed) {
        return GetKernelObjectSecurity(object, kWanted, buffer, size, needed);
    });
}

std::optional<ObjectFacts> Inspect(HANDLE object, const Caller* caller) {
    // Only the attributes and the number of names are judged: the whole record would also ask the volume for its
    // serial number at each object.
    FILE_BASIC_INFO basic{};
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(object, FileBasicInfo, &basic, sizeof basic) ||
        !GetFileInformationByHandleEx(object, FileStandardInfo, &standard, sizeof standard)) {
        return std::nullopt;
    }
    const auto descriptor = ObjectDescriptor(object);
    PSID owner = nullptr;
    ACL* dacl = nullptr;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    if (!descriptor.get() || !GetSecurityDescriptorOwner(descriptor.get(), &owner, &defaulted) ||
        !GetSecurityDescriptorDacl(descriptor.get(), &present, &dacl, &defaulted)) {
        return std::nullopt;
    }
    if (!present) dacl = nullptr;  // no DACL at all lets everyone do everything, as a null one does
    ObjectFacts facts{
        .directory = (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
        .reparsePoint = (basic.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0,
        .links = standard.NumberOfLinks,
        .owner = KindOf(owner, caller),
    };
    ReadGrants(dacl, owner, facts);
    return facts;
}

UniqueHandle OpenChecked(const std::wstring& path, const OpenRequest& request, const ExpectedObject& expected,
                         const Caller* caller, std::wstring* reason) {
    OpenRequest open = request;
    if (expected.directory) open.object = ObjectKind::kFolder;
    UniqueHandle object = OpenWithoutFollowing(path, open);
    std::optional<std::wstring> why;
    if (!object) {
        why = L"cannot be opened";
    } else if (const auto facts = Inspect(object.get(), caller); !facts) {
        why = L"cannot be inspected";
    } else {
        why = RefusalReason(*facts, expected);
    }
    if (!why) return object;
    if (reason) *reason = std::move(*why);
    return {};
}

}  // namespace

std::optional<ObjectFacts> InspectObject(HANDLE object) {
    return Inspect(object, nullptr);
}

std::optional<ObjectFacts> InspectObject(HANDLE object, const Caller& caller) {
    return Inspect(object, &caller);
}

std::optional<std::wstring> RefusalReason(const ObjectFacts& facts, const ExpectedObject& expected) {
    if (facts.reparsePoint) return L"is a reparse point";
    if (facts.directory != expected.directory) return expected.directory ? L"is no folder" : L"is a folder";
    if (!facts.directory && facts.links != 1) return L"has " + std::to_wstring(facts.links) + L" links";
    const bool ownerFits =
        facts.owner == OwnerKind::kMachine || (expected.trust == Trust::kCaller && facts.owner == OwnerKind::kCaller);
    if (!ownerFits) return L"has a foreign owner";
    if (facts.othersMayResecure) return L"may be deleted or re-secured by others";
    if (expected.trust != Trust::kMachineShared && facts.othersMayWrite) return L"may be written by others";
    if (expected.trust == Trust::kMachinePrivate && facts.othersMayRead) return L"may be read by others";
    return std::nullopt;
}

UniqueHandle OpenWithoutFollowing(const std::wstring& path, const OpenRequest& request) {
    const auto open = [&](bool folder) {
        return UniqueHandle(CreateFileW(
            path.c_str(), request.access | READ_CONTROL | FILE_READ_ATTRIBUTES, request.share, request.security,
            request.disposition,
            request.flags | FILE_FLAG_OPEN_REPARSE_POINT | (folder ? FILE_FLAG_BACKUP_SEMANTICS : 0), nullptr));
    };
    if (request.object != ObjectKind::kFileOrFolder) return open(request.object == ObjectKind::kFolder);
    if (UniqueHandle file = open(false)) return file;
    // What the handle is, is checked through the handle; the attributes only choose how to ask.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
    return open(true);
}

UniqueHandle OpenTrusted(const std::wstring& path, const OpenRequest& request, const ExpectedObject& expected,
                         std::wstring* reason) {
    return OpenChecked(path, request, expected, nullptr, reason);
}

UniqueHandle OpenTrusted(const std::wstring& path, const OpenRequest& request, const ExpectedObject& expected,
                         const Caller& caller, std::wstring* reason) {
    return OpenChecked(path, request, expected, &caller, reason);
}

bool DeleteByHandle(HANDLE object) {
    FILE_DISPOSITION_INFO disposition{.DeleteFile = TRUE};
    return SetFileInformationByHandle(object, FileDispositionInfo, &disposition, sizeof disposition);
}

SecurityFromText::SecurityFromText(const wchar_t* sddl) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr)) return;
    descriptor_.reset(descriptor);
    attributes_ = {.nLength = sizeof attributes_, .lpSecurityDescriptor = descriptor, .bInheritHandle = FALSE};
}

bool RemovePlantedEntries(const std::wstring& folder) {
    // Listed by name only while it is held as a plain folder: through a link, the entries would be another folder's.
    const UniqueHandle held = OpenWithoutFollowing(
        folder,
        {.access = FILE_LIST_DIRECTORY, .share = FILE_SHARE_READ | FILE_SHARE_WRITE, .object = ObjectKind::kFolder});
    const auto facts = held ? InspectObject(held.get()) : std::nullopt;
    if (!facts || !facts->directory || facts->reparsePoint) return false;
    WIN32_FIND_DATAW entry;
    const UniqueFind find(FindFirstFileW((folder + L"\\*").c_str(), &entry));
    if (!find) return false;
    bool removed = true;
    do {
        const std::wstring_view name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        const UniqueHandle object = OpenWithoutFollowing(folder + L'\\' + entry.cFileName,
                                                         {.access = DELETE, .object = ObjectKind::kFileOrFolder});
        const auto facts = object ? InspectObject(object.get()) : std::nullopt;
        if (!facts) {
            removed = false;
        } else if (facts->reparsePoint || (!facts->directory && facts->links != 1)) {
            removed = DeleteByHandle(object.get()) && removed;
        }
    } while (FindNextFileW(find.get(), &entry));
    return removed;
}

UniqueHandle HoldOwnFile(const std::wstring& path, std::wstring* reason) {
    // Data access, so that the missing delete sharing holds against other opens.
    return OpenTrusted(
        path, {.access = FILE_READ_DATA, .share = FILE_SHARE_READ | FILE_SHARE_WRITE, .disposition = OPEN_ALWAYS},
        {.directory = false, .trust = Trust::kCaller}, reason);
}
