/*
 * Runs the registry wrapper, the protected strings stored through it, the terminal services
 * binding and the DLL loader against the real Windows API. The registry tests share a fixture that
 * opens the key top below HKEY_CURRENT_USER. Order matters within the tests, because one key
 * object is reopened on path after path and one module object loads the same file twice. The last
 * test reads a global that must be set before the tests start.
 */
#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "platform/files/path.h"
#include "platform/system/dll_module.h"
#include "platform/system/protected_text.h"
#include "platform/system/terminal_services.h"
#include "tests/platform/private_registry.h"

namespace {

// A failed assertion in SetUp makes the framework skip the test body, so the tests may take key as
// open. Members are destroyed in reverse order, so key goes before user does.
class Registry : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, L"top")); }

    PrivateRegistry user{HKEY_CURRENT_USER};
    CKXRegCtrl key;
};

TEST_F(Registry, ReadsValuesOfAnySizeWithinTheCallersLimit) {
    const std::wstring longText(1000, L'x');
    key.SetString(L"long", longText);
    // Seven bytes are three whole characters and half of a fourth, stored without a terminator;
    // the read drops the odd byte.
    key.SetBinary(L"unterminated", ViewOf(L"abcdef", 7));
    // The limit counts the terminator: 1000 characters need 1001, and with 1000 the value is
    // refused rather than cut.
    EXPECT_EQ(key.QueryString(L"long", 1001), longText);
    EXPECT_EQ(key.QueryString(L"long", 1000), std::nullopt);
    EXPECT_EQ(key.QueryString(L"unterminated"), L"abc");
    EXPECT_EQ(key.QueryDword(L"long"), std::nullopt);
    EXPECT_FALSE(key.SetDword(nullptr, 1));
    EXPECT_FALSE(key.Open(HKEY_CURRENT_USER, L"missing"));
    // The failed Open has also let go of the key held before, which still has this value.
    EXPECT_EQ(key.QueryString(L"long"), std::nullopt);
}

TEST_F(Registry, KeysAreCreatedWithTheCallersClass) {
    CKXRegCtrl created;
    DWORD disposition = 0;
    ASSERT_TRUE(created.Create(HKEY_CURRENT_USER, L"classy", KEY_ALL_ACCESS, &disposition,
                               {.keyClass = L"kxclass", .options = REG_OPTION_VOLATILE}));
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    wchar_t keyClass[16];
    DWORD length = 16;
    ASSERT_EQ(RegQueryInfoKeyW(created.GetHandle(), keyClass, &length, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_STREQ(keyClass, L"kxclass");
}

TEST_F(Registry, DeletesTreesAndOnlyEmptyKeys) {
    for (const wchar_t* path : {L"top\\a\\1\\x", L"top\\a\\2", L"top\\b\\1", L"top\\empty", L"top\\c"}) {
        key.Create(HKEY_CURRENT_USER, path);
    }
    // The loop leaves key on its last path, so the value lands in top\c and makes that key
    // non-empty although it has no subkeys.
    key.SetDword(L"value", 1);
    EXPECT_FALSE(CKXRegCtrl::DeleteKeyIfEmpty(HKEY_CURRENT_USER, L"top\\c"));
    EXPECT_TRUE(CKXRegCtrl::DeleteKeyIfEmpty(HKEY_CURRENT_USER, L"top\\empty"));
    EXPECT_FALSE(CKXRegCtrl::DeleteKeyIfEmpty(nullptr, L"top"));
    EXPECT_FALSE(CKXRegCtrl::DeleteKeyTree(nullptr, L"top"));
    EXPECT_FALSE(CKXRegCtrl::DeleteKeyTree(HKEY_CURRENT_USER, L""));
    EXPECT_TRUE(CKXRegCtrl::DeleteKeyTree(HKEY_CURRENT_USER, L"top"));
    EXPECT_FALSE(key.Open(HKEY_CURRENT_USER, L"top"));
}

TEST_F(Registry, ATreeKeepsOnlyAPathThatDoesNotFit) {
    // Each name has 200 characters, within the registry's limit of 255 for one key name, but the
    // path comes to 4 + 200 + 1 + 200 = 405.
    const std::wstring deep = L"top\\" + std::wstring(200, L'a') + L'\\' + std::wstring(200, L'b');
    key.Create(HKEY_CURRENT_USER, deep);
    key.Create(HKEY_CURRENT_USER, L"top\\z");
    EXPECT_FALSE(CKXRegCtrl::DeleteKeyTree(HKEY_CURRENT_USER, L"top"));
    EXPECT_TRUE(key.Open(HKEY_CURRENT_USER, deep));
    EXPECT_FALSE(key.Open(HKEY_CURRENT_USER, L"top\\z")) << "the other children go";
}

TEST_F(Registry, PasswordsAreStoredProtectedAndAlsoReadInTheClear) {
    ASSERT_TRUE(SetProtectedString(key, L"password", L"secret"));
    Bytes stored = key.QueryValue(L"password").value().data;
    const ByteView secret = ViewOf(L"secret", 12);
    // Looks for the 12 bytes of the six UTF-16 characters, so a clear copy would be found at any
    // offset.
    EXPECT_EQ(std::search(stored.begin(), stored.end(), secret.begin(), secret.end()), stored.end());
    EXPECT_EQ(QueryProtectedString(key, L"password"), L"secret");

    stored.resize(stored.size() / 2);
    key.SetBinary(L"password", stored);
    EXPECT_EQ(QueryProtectedString(key, L"password"), std::nullopt);
    key.SetString(L"password", L"plain");
    EXPECT_EQ(QueryProtectedString(key, L"password"), L"plain");
}

TEST(TerminalServices, AreBoundFromTheSystemFolderOnly) {
    KXWTSAPIWrapper services;
    // Before Load nothing is bound, and the calls must answer with their failure values.
    EXPECT_EQ(services.GetActiveConsoleSessionId(), KXWTSAPIWrapper::kNoSession);
    EXPECT_FALSE(services.QueryUserToken(1));

    std::vector<std::wstring> loaded;
    const auto load = REDIRECT(LoadLibraryExW, [&](auto original, const wchar_t* path, auto... rest) {
        loaded.push_back(path);
        return original(path, rest...);
    });
    EXPECT_EQ(services.Load(), S_OK);
    EXPECT_EQ(services.GetActiveConsoleSessionId(), WTSGetActiveConsoleSessionId());
    EXPECT_TRUE(services.GetFunctions().sendMessage && services.GetFunctions().enumerateSessions &&
                services.GetFunctions().freeMemory);
    const std::wstring system = GetSystemFolder().value();
    // ElementsAre fixes the number and order of the loads as well as the paths, so a load by bare
    // name fails here.
    EXPECT_THAT(loaded, testing::ElementsAre(system + L"\\kernel32.dll", system + L"\\wtsapi32.dll"));
}

TEST(DllModule, AModuleLoadedAsADataFileRunsNothing) {
    // A module that nothing else in this program loads.
    const std::wstring path = GetSystemFolder().value() + L"\\cabinet.dll";
    // The checks below prove something only if the module starts out unloaded.
    ASSERT_FALSE(GetModuleHandleW(L"cabinet.dll"));
    FileUtil::CDllModule module;
    ASSERT_TRUE(module.Load(path, true));
    EXPECT_FALSE(GetModuleHandleW(L"cabinet.dll")) << "not among the program's modules";
    EXPECT_FALSE(module.Find<void*()>("FCICreate"));
    // The same object now loads the file as a real module, so its exports can be found.
    ASSERT_TRUE(module.Load(path));
    EXPECT_TRUE(GetModuleHandleW(L"cabinet.dll"));
    EXPECT_TRUE(module.Find<void*()>("FCICreate"));
}

}  // namespace

extern "C" uintptr_t __stack_chk_guard;  // NOLINT(bugprone-reserved-identifier): the compiler's stack canary

TEST(StackGuard, IsSeededBeforeTheProgramRuns) {
    // A canary left at zero would let any overrun that writes zeros pass unnoticed.
    EXPECT_NE(__stack_chk_guard, 0u);
}
