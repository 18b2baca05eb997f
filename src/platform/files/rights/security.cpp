#include "platform/files/rights/security.h"

namespace {

/// Appends the entries [first, last) of `source`.
bool CopyAces(ACL* source, DWORD first, DWORD last, ACL* target) {
    for (DWORD index = first; index < last; ++index) {
        void* ace = nullptr;
        if (!GetAce(source, index, &ace) ||
            !AddAce(target, ACL_REVISION, MAXDWORD, ace, static_cast<ACE_HEADER*>(ace)->AceSize)) {
            return false;
        }
    }
    return true;
}

DWORD FirstInheritedAce(ACL* acl, DWORD count) {
    for (DWORD index = 0; index < count; ++index) {
        void* ace = nullptr;
        if (GetAce(acl, index, &ace) && (static_cast<ACE_HEADER*>(ace)->AceFlags & INHERITED_ACE)) return index;
    }
    return count;
}

bool CarryControlOver(PSECURITY_DESCRIPTOR original, PSECURITY_DESCRIPTOR updated) {
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!GetSecurityDescriptorControl(original, &control, &revision)) return false;
    const SECURITY_DESCRIPTOR_CONTROL bits = (control & SE_DACL_AUTO_INHERITED)
                                                 ? SE_DACL_AUTO_INHERIT_REQ | SE_DACL_AUTO_INHERITED
                                                 : control & SE_DACL_PROTECTED;
    return bits == 0 || SetSecurityDescriptorControl(updated, bits, bits);
}

}  // namespace

bool CKXSecurity::AddEveryoneAce(const std::wstring& path, ACCESS_MASK access) {
    auto everyone = CreateEveryoneSid();
    if (everyone) AddAceToFile(path, everyone->data(), access);
    return everyone.has_value();
}

std::optional<Bytes> CKXSecurity::CreateEveryoneSid() {
    Bytes sid(SECURITY_MAX_SID_SIZE);
    DWORD size = SECURITY_MAX_SID_SIZE;
    if (!CreateWellKnownSid(WinWorldSid, nullptr, sid.data(), &size)) return std::nullopt;
    sid.resize(size);
    return sid;
}

std::optional<Bytes> CKXSecurity::ReadFileDacl(const std::wstring& path) {
    DWORD size = 0;
    if (GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size) ||
        GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
        return std::nullopt;
    }
    Bytes descriptor(size);
    if (!GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), size, &size)) return std::nullopt;
    return descriptor;
}

bool CKXSecurity::AddAceToFile(const std::wstring& path, PSID sid, ACCESS_MASK access) {
    auto original = ReadFileDacl(path);
    SECURITY_DESCRIPTOR updated;
    if (!original || !InitializeSecurityDescriptor(&updated, SECURITY_DESCRIPTOR_REVISION)) return false;
    const auto dacl = BuildDaclWithAce(original->data(), &updated, sid, access);
    return dacl && SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, &updated);
}

std::optional<Bytes> CKXSecurity::BuildDaclWithAce(PSECURITY_DESCRIPTOR original, PSECURITY_DESCRIPTOR updated,
                                                   PSID sid, ACCESS_MASK access) {
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    ACL* old = nullptr;
    if (!GetSecurityDescriptorDacl(original, &present, &old, &defaulted)) return std::nullopt;
    ACL_SIZE_INFORMATION usage{.AceCount = 0, .AclBytesInUse = sizeof(ACL)};
    if (present && old && !GetAclInformation(old, &usage, sizeof usage, AclSizeInformation)) return std::nullopt;

    const DWORD size = usage.AclBytesInUse + offsetof(ACCESS_ALLOWED_ACE, SidStart) + GetLengthSid(sid);
    Bytes memory(size);
    auto* dacl = reinterpret_cast<ACL*>(memory.data());
    const DWORD inherited = FirstInheritedAce(old, usage.AceCount);
    if (!InitializeAcl(dacl, size, ACL_REVISION) || !CopyAces(old, 0, inherited, dacl) ||
        !AddAccessAllowedAceEx(dacl, ACL_REVISION, CONTAINER_INHERIT_ACE | OBJECT_INHERIT_ACE, access, sid) ||
        !CopyAces(old, inherited, usage.AceCount, dacl) || !CarryControlOver(original, updated) ||
        !SetSecurityDescriptorDacl(updated, TRUE, dacl, FALSE)) {
        return std::nullopt;
    }
    return memory;
}
