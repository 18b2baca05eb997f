#include "platform/system/caller_rights.h"

#include "platform/handles.h"
#include "platform/system/system_record.h"

namespace {

/// The thread's impersonation token, else, for a thread that impersonates nobody, the process's. A thread whose own
/// token cannot be opened (one that impersonates at the anonymous level, or whose token refuses the query) acts for
/// someone other than the process: it has no token to be judged by.
UniqueHandle EffectiveToken() {
    constexpr DWORD kAccess = TOKEN_QUERY;
    HANDLE token = nullptr;
    if (OpenThreadToken(GetCurrentThread(), kAccess, TRUE, &token)) return UniqueHandle(token);
    if (GetLastError() != ERROR_NO_TOKEN) return {};
    if (OpenProcessToken(GetCurrentProcess(), kAccess, &token)) return UniqueHandle(token);
    return {};
}

/// A token of an app container is refused by a check of membership whatever its groups hold. A system that cannot
/// answer the question has no app containers.
bool IsAppContainer(HANDLE token) {
    DWORD isAppContainer = 0;
    DWORD size = 0;
    return GetTokenInformation(token, TokenIsAppContainer, &isAppContainer, sizeof isAppContainer, &size) &&
           isAppContainer != 0;
}

/// The token's groups, or its restricting SIDs; null when they cannot be read.
SystemRecord<TOKEN_GROUPS> TokenGroupList(HANDLE token, TOKEN_INFORMATION_CLASS kind) {
    return SystemRecord<TOKEN_GROUPS>([&](void* buffer, DWORD size, DWORD* needed) {
        return GetTokenInformation(token, kind, buffer, size, needed);
    });
}

/// A group counts only while it is enabled: one kept only to deny access, as the Administrators group of an
/// administrator's token without elevation is, counts for nothing.
bool HoldsEnabled(const TOKEN_GROUPS& groups, WELL_KNOWN_SID_TYPE group) {
    for (DWORD index = 0; index < groups.GroupCount; ++index) {
        const SID_AND_ATTRIBUTES& entry = groups.Groups[index];
        if ((entry.Attributes & SE_GROUP_ENABLED) && !(entry.Attributes & SE_GROUP_USE_FOR_DENY_ONLY) &&
            IsWellKnownSid(entry.Sid, group)) {
            return true;
        }
    }
    return false;
}

/// Read from the token that is already open, as a check of membership answers for it: the group enabled among its
/// groups, and, in a restricted token, among its restricting SIDs too; never for an app container.
bool HoldsEnabledAdministrators(HANDLE token) {
    const auto groups = TokenGroupList(token, TokenGroups);
    if (!groups.get() || !HoldsEnabled(*groups.get(), WinBuiltinAdministratorsSid) || IsAppContainer(token)) {
        return false;
    }
    if (!IsTokenRestricted(token)) return true;
    const auto restricting = TokenGroupList(token, TokenRestrictedSids);
    return restricting.get() && HoldsEnabled(*restricting.get(), WinBuiltinAdministratorsSid);
}

}  // namespace

std::optional<Bytes> TokenUserSid(HANDLE token) {
    alignas(TOKEN_USER) BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size)) return std::nullopt;
    const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid;
    if (!IsValidSid(sid)) return std::nullopt;
    const auto* first = static_cast<const uint8_t*>(sid);
    return Bytes(first, first + GetLengthSid(sid));
}

Caller AskCaller() {
    const UniqueHandle token = EffectiveToken();
    if (!token) return {};
    Caller caller{.userSid = TokenUserSid(token.get())};
    if (caller.userSid && IsWellKnownSid(caller.userSid->data(), WinLocalSystemSid)) {
        caller.kind = CallerKind::kSystem;
    } else if (HoldsEnabledAdministrators(token.get())) {
        caller.kind = CallerKind::kAdministrator;
    }
    return caller;
}

std::optional<Bytes> CallerUserSid() {
    const UniqueHandle token = EffectiveToken();
    if (!token) return std::nullopt;
    return TokenUserSid(token.get());
}
