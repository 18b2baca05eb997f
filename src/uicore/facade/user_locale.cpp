#include "uicore/facade/user_locale.h"

#include <windows.h>

#include <versionhelpers.h>

#include <cwchar>
#include <iterator>
#include <string_view>

#include "platform/handles.h"
#include "platform/system/terminal_services.h"

namespace UICore {
namespace {

UserLocale ReadThreadUserLocale() {
    constexpr long kUnitedStates = 1;
    constexpr long kCanada = 2;
    wchar_t measurement[3] = {};
    wchar_t country[16] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, measurement, static_cast<int>(std::size(measurement)));
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY, country, static_cast<int>(std::size(country)));
    const long countryCode = std::wcstol(country, nullptr, 10);
    return {std::wstring_view(measurement) == L"1", countryCode == kUnitedStates || countryCode == kCanada};
}

UniqueHandle ConsoleUserImpersonationToken(const KXWTSAPIWrapper& services) {
    const DWORD session = services.GetActiveConsoleSessionId();
    if (session == KXWTSAPIWrapper::kNoSession) return {};
    const UniqueHandle primary = services.QueryUserToken(session);
    HANDLE token = nullptr;
    if (!primary || !DuplicateToken(primary.get(), SecurityImpersonation, &token)) return {};
    return UniqueHandle(token);
}

/// Empty when the thread impersonates nobody.
UniqueHandle CurrentThreadToken() {
    HANDLE token = nullptr;
    if (!OpenThreadToken(GetCurrentThread(), TOKEN_IMPERSONATE, TRUE, &token)) return {};
    return UniqueHandle(token);
}

}  // namespace

std::optional<UserLocale> ReadUserLocale(bool ofConsoleUser) {
    if (!ofConsoleUser || !IsWindowsXPOrGreater()) return ReadThreadUserLocale();

    KXWTSAPIWrapper services;
    if (FAILED(services.Load())) return std::nullopt;
    const UniqueHandle consoleUser = ConsoleUserImpersonationToken(services);
    const UniqueHandle caller = CurrentThreadToken();
    if (!consoleUser || !SetThreadToken(nullptr, consoleUser.get())) return ReadThreadUserLocale();
    const UserLocale locale = ReadThreadUserLocale();
    // A spooler thread that acted for a client must not go on with the spooler's own rights.
    if (!caller || !SetThreadToken(nullptr, caller.get())) RevertToSelf();
    return locale;
}

}  // namespace UICore
