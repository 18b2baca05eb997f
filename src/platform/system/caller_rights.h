// Who the calling thread acts for: the one place that the driver asks, so that tests can say what it answers.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/bytes.h"

/// The effective token of the calling thread: the one it impersonates, else the process's.
enum class CallerKind {
    kUser,           // an ordinary user, or one whose Administrators group is not enabled
    kAdministrator,  // the Administrators group is enabled in the token
    kSystem,         // the token's user is LocalSystem
};

/// Who the calling thread acts for, and its token's user, read from the token at one look: for the checks of one
/// object, or of one opening of several, which then need not ask again. Never kept beyond them: impersonation and
/// the groups that are enabled change who the caller is.
struct Caller {
    CallerKind kind = CallerKind::kUser;
    /// Nothing when the token cannot be read.
    std::optional<Bytes> userSid;
};

/// Whom the calling thread acts for at this moment. A thread whose token cannot be read is taken for an ordinary user,
/// so that it may change nothing that other users share.
Caller AskCaller();

inline CallerKind CurrentCaller() {
    return AskCaller().kind;
}

/// The spooler's own roads: a thread acting as LocalSystem.
inline bool IsSystemContext() {
    return CurrentCaller() == CallerKind::kSystem;
}

/// A thread that may change what every user shares: SYSTEM or an enabled Administrators group.
inline bool IsAdministratorContext() {
    return CurrentCaller() != CallerKind::kUser;
}

/// The SID of the effective token's user, or nothing when the token cannot be read.
std::optional<Bytes> CallerUserSid();
/// The SID of the token's user, or nothing when the token cannot be read.
std::optional<Bytes> TokenUserSid(HANDLE token);
