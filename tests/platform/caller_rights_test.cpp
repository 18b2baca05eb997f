#include "platform/system/caller_rights.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/redirect.h"
#include "platform/handles.h"
#include "tests/support/rights_stand_in.h"

namespace {

using testsupport::AnswerTokenGroups;
using testsupport::kAdministratorsSid;
using testsupport::TokenGroup;

constexpr DWORD kEnabled = SE_GROUP_ENABLED | SE_GROUP_ENABLED_BY_DEFAULT | SE_GROUP_MANDATORY;
constexpr wchar_t kEveryone[] = L"S-1-1-0";

using Answer = std::function<BOOL(void* buffer, DWORD size, DWORD* needed)>;

Answer Groups(std::initializer_list<TokenGroup> groups) {
    return [kept = std::vector<TokenGroup>(groups)](void* buffer, DWORD size, DWORD* needed) {
        return AnswerTokenGroups(kept, buffer, size, needed);
    };
}

/// More groups than a first buffer holds, the Administrators group enabled last.
BOOL ManyGroups(void* buffer, DWORD size, DWORD* needed) {
    constexpr int kOthers = 100;
    static const std::vector<std::wstring> names = [] {
        std::vector<std::wstring> made(kOthers);
        for (int group = 0; group < kOthers; ++group) made[group] = L"S-1-5-21-1-2-3-" + std::to_wstring(2000 + group);
        return made;
    }();
    std::vector<TokenGroup> groups(kOthers + 1, TokenGroup{kAdministratorsSid});
    for (int group = 0; group < kOthers; ++group) groups[group].sid = names[group].c_str();
    return AnswerTokenGroups(groups, buffer, size, needed);
}

BOOL Unreadable(void*, DWORD, DWORD*) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

// Who the caller is, read from its token's groups and restricting SIDs as a check of membership reads them.
TEST(CallerRights, AnAdministratorIsOneOnlyWhileTheGroupIsEnabledAndNotRestrictedAway) {
    const struct {
        const char* what;
        Answer groups;
        Answer restricting;  // null: not a restricted token
        CallerKind expected;
    } cases[] = {
        {"an elevated administrator", Groups({{kEveryone}, {kAdministratorsSid}}), nullptr, CallerKind::kAdministrator},
        {"an administrator without elevation", Groups({{kEveryone}, {kAdministratorsSid, SE_GROUP_USE_FOR_DENY_ONLY}}),
         nullptr, CallerKind::kUser},
        {"a group kept for denying, though marked enabled",
         Groups({{kAdministratorsSid, kEnabled | SE_GROUP_USE_FOR_DENY_ONLY}}), nullptr, CallerKind::kUser},
        {"the group present but not enabled", Groups({{kAdministratorsSid, SE_GROUP_MANDATORY}}), nullptr,
         CallerKind::kUser},
        {"an ordinary user", Groups({{kEveryone}}), nullptr, CallerKind::kUser},
        {"a restricted token that leaves the group out", Groups({{kAdministratorsSid}}), Groups({{kEveryone}}),
         CallerKind::kUser},
        {"a restricted token that keeps the group", Groups({{kAdministratorsSid}}),
         Groups({{kEveryone}, {kAdministratorsSid}}), CallerKind::kAdministrator},
        {"a restricted token whose restricting SIDs cannot be read", Groups({{kAdministratorsSid}}), Unreadable,
         CallerKind::kUser},
        {"more groups than a first reading holds", ManyGroups, nullptr, CallerKind::kAdministrator},
        {"groups that cannot be read", Unreadable, nullptr, CallerKind::kUser},
    };
    for (const auto& c : cases) {
        const auto token = REDIRECT(GetTokenInformation,
                                    [&](auto original, HANDLE handle, TOKEN_INFORMATION_CLASS what, void* buffer,
                                        DWORD size, DWORD* needed) -> BOOL {
                                        if (what == TokenGroups) return c.groups(buffer, size, needed);
                                        if (what == TokenRestrictedSids && c.restricting)
                                            return c.restricting(buffer, size, needed);
                                        return original(handle, what, buffer, size, needed);
                                    });
        const auto restricted =
            REDIRECT(IsTokenRestricted, [&](auto, HANDLE) -> BOOL { return c.restricting != nullptr; });
        EXPECT_EQ(AskCaller().kind, c.expected) << c.what;
    }
}

// A thread that impersonates is judged by the token it impersonates, not by the process's.
TEST(CallerRights, AnImpersonatingThreadIsJudgedByItsOwnToken) {
    HANDLE process = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, &process));
    const UniqueHandle processToken(process);
    const CallerKind own = AskCaller().kind;
    ASSERT_NE(own, CallerKind::kSystem);
    // The impersonated token is told apart by its groups alone.
    const bool ownIsAdministrator = own == CallerKind::kAdministrator;
    const auto groups =
        REDIRECT(GetTokenInformation,
                 [&](auto original, HANDLE handle, TOKEN_INFORMATION_CLASS what, void* buffer, DWORD size,
                     DWORD* needed) -> BOOL {
                     if (what != TokenGroups) return original(handle, what, buffer, size, needed);
                     const bool impersonated = handle != nullptr && [&] {
                         TOKEN_TYPE type{};
                         DWORD length = 0;
                         return original(handle, TokenType, &type, sizeof type, &length) && type == TokenImpersonation;
                     }();
                     if (impersonated == ownIsAdministrator)
                         return AnswerTokenGroups({{kEveryone}}, buffer, size, needed);
                     return AnswerTokenGroups({{kEveryone}, {kAdministratorsSid}}, buffer, size, needed);
                 });
    HANDLE duplicate = nullptr;
    ASSERT_TRUE(DuplicateToken(processToken.get(), SecurityImpersonation, &duplicate));
    const UniqueHandle impersonation(duplicate);
    ASSERT_TRUE(SetThreadToken(nullptr, impersonation.get()));
    const CallerKind impersonating = AskCaller().kind;
    RevertToSelf();
    EXPECT_EQ(impersonating, ownIsAdministrator ? CallerKind::kUser : CallerKind::kAdministrator);
    EXPECT_EQ(AskCaller().kind, own);
}

// A thread that impersonates at the anonymous level, or whose token refuses the query, acts for nobody that its
// process is: it is judged as an ordinary user with no user of its own, whatever the process's token holds.
TEST(CallerRights, AThreadWhoseImpersonationTokenCannotBeOpenedIsAnOrdinaryUser) {
    const auto administrators = testsupport::WithAdministrators(true);
    ASSERT_EQ(AskCaller().kind, CallerKind::kAdministrator);
    for (const DWORD refusal : {DWORD{ERROR_CANT_OPEN_ANONYMOUS}, DWORD{ERROR_ACCESS_DENIED}}) {
        const auto anonymous = REDIRECT(OpenThreadToken, [&](auto, HANDLE, DWORD, BOOL, HANDLE* token) -> BOOL {
            *token = nullptr;
            SetLastError(refusal);
            return FALSE;
        });
        const Caller caller = AskCaller();
        EXPECT_EQ(caller.kind, CallerKind::kUser) << refusal;
        EXPECT_FALSE(caller.userSid) << refusal;
        EXPECT_FALSE(CallerUserSid()) << refusal;
    }
}

// A check of membership refuses a token of an app container whatever its groups hold.
TEST(CallerRights, AnAppContainerIsNoAdministrator) {
    for (const bool appContainer : {false, true}) {
        const auto token =
            REDIRECT(GetTokenInformation,
                     [&](auto original, HANDLE handle, TOKEN_INFORMATION_CLASS what, void* buffer, DWORD size,
                         DWORD* needed) -> BOOL {
                         if (what == TokenGroups)
                             return AnswerTokenGroups({{kEveryone}, {kAdministratorsSid}}, buffer, size, needed);
                         if (what == TokenIsAppContainer && size >= sizeof(DWORD)) {
                             *static_cast<DWORD*>(buffer) = appContainer ? 1 : 0;
                             *needed = sizeof(DWORD);
                             return TRUE;
                         }
                         return original(handle, what, buffer, size, needed);
                     });
        EXPECT_EQ(AskCaller().kind, appContainer ? CallerKind::kUser : CallerKind::kAdministrator) << appContainer;
    }
}

}  // namespace
