#include "platform/system/caller_rights.h"

#include "platform/handles.h"

namespace {

/// The thread's impersonation token, else the process's.
UniqueHandle EffectiveToken() {
    constexpr DWORD kAccess = TOKEN_QUERY;
    HANDLE token = nullptr;
    if (OpenThreadToken(GetCurrentThread(), kAccess, TRUE, &token)) return UniqueHandle(token);
    if (OpenProcessToken(GetCurrentProcess(), kAccess, &token)) return UniqueHandle(token);
    return {};
}

std::optional<Bytes> TokenUserSid(HANDLE token) {
    alignas(TOKEN_USER) BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size)) return std::nullopt;
    const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid;
    if (!IsValidSid(sid)) return std::nullopt;
    const auto* first = static_cast<const uint8_t*>(sid);
    return Bytes(first, first + GetLengthSid(sid));
}

/// Asked of the effective token itself: CheckTokenMembership takes the thread's impersonation token, else the
/// process's, when it is given none.
bool HoldsEnabledAdministrators() {
    BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof administrators;
    if (!CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &size)) return false;
    BOOL member = FALSE;
    return CheckTokenMembership(nullptr, administrators, &member) && member;
}

}  // namespace

Caller AskCaller() {
    const UniqueHandle token = EffectiveToken();
    if (!token) return {};
    Caller caller{.userSid = TokenUserSid(token.get())};
    if (caller.userSid && IsWellKnownSid(caller.userSid->data(), WinLocalSystemSid)) {
        caller.kind = CallerKind::kSystem;
    } else if (HoldsEnabledAdministrators()) {
        caller.kind = CallerKind::kAdministrator;
    }
    return caller;
}

std::optional<Bytes> CallerUserSid() {
    const UniqueHandle token = EffectiveToken();
    if (!token) return std::nullopt;
    return TokenUserSid(token.get());
}
