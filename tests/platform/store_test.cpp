#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sddl.h>
#include <shlobj.h>

#include <thread>

#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "platform/files/file.h"
#include "platform/files/folder.h"
#include "platform/files/ini.h"
#include "platform/files/path.h"
#include "platform/store/trvs_controller.h"
#include "tests/platform/private_registry.h"

namespace {

using testing::ElementsAre;
using TRVS::CTRVSController;
using TRVS::StoreMode;

/// Records, written as their numbers, names and data in the order of the file.
template <class... Fields>
Bytes Image(const Fields&... fields) {
    Bytes bytes;
    const auto add = [&](const auto& field) {
        if constexpr (std::is_integral_v<std::remove_cvref_t<decltype(field)>>) {
            Append(bytes, static_cast<uint32_t>(field));
        } else {
            AppendBytes(bytes, ViewOf(field, wcslen(field) * sizeof(wchar_t)));
        }
    };
    (add(fields), ...);
    return bytes;
}

/// Key "A" with the DWORD "v".
Bytes OneValue(DWORD value) {
    return Image(0, 2, 1, 22, L"A", 0xFFFF, REG_DWORD, 2, 4, L"v", value);
}

class Store : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(store.Initialize(StoreMode::kModule, nullptr, harness::PackageFolder() + L"\\kxtrvs01.dll"), S_OK);
        ASSERT_EQ(engine.Initialize(StoreMode::kEngine, nullptr, L""), S_OK);
    }

    void Put(const std::wstring& path, const Bytes& image) const {
        CKXDirCtrl::CreateTree(path);
        ASSERT_TRUE(ReplaceFileContents(path, image));
    }
    LONG TryEngine(const wchar_t* path, REGSAM access = KEY_READ, HKEY root = HKEY_LOCAL_MACHINE) {
        HKEY key = nullptr;
        const LONG result = engine.OpenKey(root, path, 0, access, &key);
        return result == ERROR_SUCCESS ? engine.CloseKey(key) : result;
    }
    [[nodiscard]] auto RecordSleeps() {
        return REDIRECT(Sleep, [this](auto, DWORD milliseconds) { sleeps.push_back(milliseconds); });
    }

    PrivateRegistry user{HKEY_CURRENT_USER};
    CTRVSController store, engine;
    const std::wstring folder = *GetShellFolder(CSIDL_COMMON_APPDATA) + L"\\KAVON\\PRINTER";
    const std::wstring dataFile = folder + L"\\KXTRVS01.TRD";
    const std::wstring backupFile = folder + L"\\KXTRVS01.TRB";
    std::vector<DWORD> sleeps;
};

TEST_F(Store, TheFileHoldsKeysDepthFirstWithNewValuesInFront) {
    store.SetDwordValue(L"A\\B", L"x", 1);
    store.SetDwordValue(L"Z", L"z", 9);
    store.SetDwordValue(L"\\a\\\\b\\", L"y", 2);
    store.SetStringValue(L"A\\C", L"s", L"t");
    store.SetBinaryValue(L"A\\B", L"X", BytesOf(DWORD{3}));
    EXPECT_EQ(ReadWholeFile(dataFile), Image(0, 2, 0, 0, L"A",                      //
                                             1, 2, 2, 44, L"B",                     //
                                             0xFFFF, REG_DWORD, 2, 4, L"y", 2,      //
                                             0xFFFF, REG_BINARY, 2, 4, L"x", 3,     //
                                             1, 2, 1, 22, L"C",                     //
                                             0xFFFF, REG_SZ, 2, 4, L"s", int{'t'},  //
                                             0, 2, 1, 22, L"Z",                     //
                                             0xFFFF, REG_DWORD, 2, 4, L"z", 9));
    EXPECT_TRUE(GetFileAttributesW(dataFile.c_str()) & GetFileAttributesW(folder.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_THAT(harness::FileNamesIn(folder), ElementsAre(L"KXTRVS01.TRD"));
}

TEST_F(Store, IsWrittenThroughAHiddenNewFileThatEveryoneMayChange) {
    std::vector<std::wstring> created;
    const auto record = REDIRECT(CreateFileW, [&](auto original, const wchar_t* path, DWORD access, DWORD share,
                                                  SECURITY_ATTRIBUTES* security, DWORD disposition, DWORD flags,
                                                  HANDLE model) {
        if (disposition == CREATE_NEW) {
            UniqueLocal<wchar_t> rights;
            if (security) {
                ConvertSecurityDescriptorToStringSecurityDescriptorW(security->lpSecurityDescriptor, SDDL_REVISION_1,
                                                                     DACL_SECURITY_INFORMATION, rights.put(), nullptr);
            }
            created.push_back(FolderOf(path) + L"|" + std::wstring(TextOrEmpty(rights.get())) + L"|" +
                              (flags & FILE_ATTRIBUTE_HIDDEN ? L"hidden" : L"shown"));
        }
        return original(path, access, share, security, disposition, flags, model);
    });
    EXPECT_TRUE(store.SetDwordValue(L"A", L"v", 1));
    EXPECT_THAT(created, ElementsAre(folder + L"\\|D:(A;CI;FA;;;WD)(A;OI;FA;;;WD)|hidden"));
}

TEST_F(Store, OneCallOperationsWorkOnPrinterKeys) {
    const PrinterKey driver{kPrinterKeyBase, L"D"}, remote{kPrinterKeyBase, L"D", L"\\\\srv\\q"},
        local{kPrinterKeyBase, L"D", L"local"};
    EXPECT_EQ(store.QueryPrinterDwordValue(remote, L"v"), std::nullopt);
    for (const auto& key : {driver, remote, local}) EXPECT_TRUE(store.SetPrinterDwordValue(key, L"v", 5));
    EXPECT_EQ(store.QueryDwordValue(L"SOFTWARE\\KAVON\\PRINTER\\D\\,,srv,q", L"v"), 5u);
    EXPECT_FALSE(store.SetPrinterDwordValue({kPrinterKeyBase, L"D", std::wstring(260, L'n')}, L"v", 5));

    const std::wstring longText(300, L'x');
    store.SetPrinterBinaryValue(local, L"unterminated", ViewOf(longText.data(), 600));
    EXPECT_EQ(store.QueryPrinterStringValue(local, L"unterminated"), longText);
    EXPECT_EQ(store.QueryPrinterStringValue(local, L"unterminated", 260), std::nullopt);
    EXPECT_TRUE(store.SetPrinterBinaryValue(local, L"unterminated", {}));
    EXPECT_EQ(store.QueryPrinterBinaryValue(local, L"unterminated"), Bytes());

    EXPECT_TRUE(store.DeleteValueInSubkeys(driver, L"v"));
    EXPECT_FALSE(store.QueryPrinterDwordValue(remote, L"v") || store.QueryPrinterDwordValue(local, L"v"));
    EXPECT_TRUE(store.DeletePrinterValue(driver, L"v"));
    EXPECT_FALSE(store.DeletePrinterValue(driver, L"v"));

    EXPECT_FALSE(store.DeleteKeyIfEmpty(HKEY_LOCAL_MACHINE, *store.MakePrinterKeyPath(local)));
    EXPECT_TRUE(store.DeleteKeyIfEmpty(HKEY_LOCAL_MACHINE, *store.MakePrinterKeyPath(remote)));
    EXPECT_TRUE(store.DeleteKeyTree(HKEY_LOCAL_MACHINE, L"SOFTWARE"));
    EXPECT_EQ(ReadWholeFile(dataFile), Bytes());
}

TEST_F(Store, ATreeStopsAtAPathThatDoesNotFit) {
    const std::wstring deep = L"A\\" + std::wstring(200, L'a') + L'\\' + std::wstring(200, L'b');
    store.SetDwordValue(deep, L"v", 1);
    EXPECT_FALSE(store.DeleteKeyTree(HKEY_LOCAL_MACHINE, L"A"));
    EXPECT_EQ(store.QueryDwordValue(deep, L"v"), 1u);
}

TEST_F(Store, NestedKeysShareTheirChangesAndListThem) {
    HKEY parent = nullptr, child = nullptr;
    DWORD disposition = 0;
    EXPECT_EQ(store.OpenKey(HKEY_LOCAL_MACHINE, L"A", 0, KEY_READ, &parent), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(store.CreateKey(HKEY_LOCAL_MACHINE, L"A", 0, nullptr, 0, KEY_WRITE, nullptr, &parent, nullptr), 0);
    ASSERT_EQ(store.CreateKey(parent, L"Child", 0, nullptr, 0, KEY_WRITE, nullptr, &child, &disposition), 0);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_TRUE(store.SetStringValue(L"A", L"name", L"text"));

    DWORD subkeys = 0, longestSubkey = 0, values = 0, longestName = 0, longestValue = 0;
    store.QueryInfoKey(parent, nullptr, nullptr, nullptr, &subkeys, &longestSubkey, nullptr, &values, &longestName,
                       &longestValue, nullptr, nullptr);
    EXPECT_THAT((std::array{subkeys, longestSubkey, values, longestName, longestValue}), ElementsAre(1, 5, 1, 4, 10));
    wchar_t name[5];
    DWORD length = std::size(name), type = 0;
    EXPECT_EQ(store.EnumKey(parent, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    EXPECT_EQ(store.EnumValue(parent, 0, name, &length, nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, L"name");
    EXPECT_EQ(store.EnumValue(parent, 1, name, &length, nullptr, &type, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    EXPECT_EQ(store.DeleteKey(HKEY_LOCAL_MACHINE, L"A"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(store.DeleteKey(parent, L"child"), ERROR_SUCCESS);
    EXPECT_EQ(store.DeleteValue(child, L"v"), ERROR_KEY_DELETED);
    EXPECT_EQ(store.CloseKey(parent), ERROR_SUCCESS);
    EXPECT_EQ(store.CloseKey(parent), ERROR_INVALID_DATA);
    EXPECT_EQ(store.CloseKey(child), ERROR_SUCCESS);
    std::thread([&] { EXPECT_EQ(store.QueryStringValue(L"A", L"name"), L"text"); }).join();
}

TEST_F(Store, FourProcessesWritingAtOnceLoseNoValue) {
    constexpr DWORD kWrites = 15;
    constexpr wchar_t kWriter[] = L"KXUI_STORE_WRITER";
    if (GetEnvironmentVariableW(kWriter, nullptr, 0)) {
        for (DWORD n = 0; n < kWrites; ++n)
            store.SetDwordValue(L"A", FormatText(L"%d.%d", GetCurrentProcessId(), n).c_str(), n);
        return;
    }
    SetEnvironmentVariableW(kWriter, L"1");
    std::map<DWORD, UniqueHandle> writers;
    while (writers.size() < 4) {
        std::wstring command =
            L'"' + harness::ProgramFolder() + L"\\platform_test.exe\" --gtest_filter=Store.FourProcesses*";
        STARTUPINFOW startup{sizeof startup};
        PROCESS_INFORMATION process;
        ASSERT_TRUE(
            CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
        CloseHandle(process.hThread);
        writers[process.dwProcessId].reset(process.hProcess);
    }
    SetEnvironmentVariableW(kWriter, nullptr);
    for (const auto& [id, process] : writers) WaitForSingleObject(process.get(), INFINITE);
    for (const auto& [id, process] : writers) {
        for (DWORD n = 0; n < kWrites; ++n)
            EXPECT_EQ(store.QueryDwordValue(L"A", FormatText(L"%d.%d", id, n).c_str()), n);
    }
}

TEST_F(Store, AnyBadRecordBringsBackTheBackup) {
    const Bytes four = Image(0, 2, 0, 0, L"A", 1, 2, 0, 0, L"B", 2, 2, 0, 0, L"C", 0, 2, 0, 0, L"D");
    const struct {
        const char* what;
        Bytes fifth;
    } cases[] = {
        {"huge key name", Image(0, 0x7FFFFFFF, 0, 0, L"E")},
        {"no key name", Image(0, 0, 0, 0)},
        {"skipped depth", Image(2, 2, 0, 0, L"E")},
        {"cut header", Image(0, 2)},
        {"huge values", Image(0, 2, 1, 0xFFFFFFFF, L"E")},
        {"wrong count", Image(0, 2, 2, 22, L"E", 0xFFFF, 4, 2, 4, L"v", 1)},
        {"no marker", Image(0, 2, 1, 22, L"E", 0xFFFE, 4, 2, 4, L"v", 1)},
        {"huge data", Image(0, 2, 1, 22, L"E", 0xFFFF, 4, 2, 0xFFFFFFF0, L"v", 1)},
    };
    Put(backupFile, OneValue(7));
    for (const auto& c : cases) {
        Bytes broken = four;
        AppendBytes(broken, c.fifth);
        Put(dataFile, broken);
        EXPECT_EQ(store.QueryDwordValue(L"A", L"v"), 7u) << c.what;
        EXPECT_EQ(ReadWholeFile(dataFile), OneValue(7)) << c.what;
    }
}

TEST_F(Store, StartsEmptyWhenBothFilesAreBroken) {
    const Bytes broken = Image(1, 2, 0, 0, L"A");
    Put(dataFile, broken);
    Put(backupFile, broken);
    HKEY key = nullptr;
    ASSERT_EQ(engine.OpenKey(HKEY_LOCAL_MACHINE, L"A", 0, KEY_WRITE, &key), ERROR_SUCCESS);
    EXPECT_EQ(engine.SetValue(key, L"v", 0, REG_BINARY, broken.data(), 1), ERROR_INVALID_DATA);
    EXPECT_EQ(engine.CloseKey(key), ERROR_SUCCESS);
    EXPECT_TRUE(harness::FileNamesIn(folder).empty());

    Put(dataFile, broken);
    EXPECT_TRUE(store.SetDwordValue(L"A", L"v", 7));
    EXPECT_EQ(ReadWholeFile(dataFile), OneValue(7));
}

TEST_F(Store, AFailedWriteIsReportedAndLeavesTheEarlierValues) {
    Put(dataFile, OneValue(7));
    const auto waits = RecordSleeps();
    {
        const auto full =
            REDIRECT(WriteFile, [](auto original, HANDLE file, const void* data, DWORD size, auto... rest) {
                return original(file, data, size == 40 ? 20 : size, rest...);
            });
        EXPECT_FALSE(store.SetDwordValue(L"A", L"v", 8));
    }
    HKEY key = nullptr;
    ASSERT_EQ(store.OpenKey(HKEY_LOCAL_MACHINE, L"A", 0, KEY_WRITE, &key), ERROR_SUCCESS);
    store.DeleteValue(key, L"v");
    CKXFileCtrl reader;
    reader.Open(dataFile, file_flag::kOpenExisting);
    EXPECT_EQ(store.CloseKey(key), 1013);
    EXPECT_EQ(sleeps.size(), 20u);
    EXPECT_EQ(ReadWholeFile(dataFile), OneValue(7));
    EXPECT_THAT(harness::FileNamesIn(folder), ElementsAre(L"KXTRVS01.TRD"));
}

TEST_F(Store, TheEngineSetsAndQueriesExistingKeysOnly) {
    EXPECT_EQ(TryEngine(L"A"), ERROR_INVALID_DATA);
    DWORD reserved = 1, size = 1;
    EXPECT_EQ(engine.PrepareStore(KEY_WRITE, &reserved, &size), ERROR_SUCCESS);
    EXPECT_TRUE(PathExists(dataFile) && reserved == 0 && size == 0);
    store.SetDwordValue(L"A", L"v", 7);
    EXPECT_EQ(TryEngine(L"B"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(TryEngine(L"A", KEY_QUERY_VALUE), ERROR_INVALID_DATA);
    EXPECT_EQ(TryEngine(L"A", KEY_READ, HKEY_CURRENT_USER), ERROR_INVALID_DATA);
    EXPECT_FALSE(engine.QueryDwordValue(L"A", L"v") || engine.SetDwordValue(L"A", L"v", 1));

    HKEY key = nullptr;
    BYTE data[4] = {8};
    ASSERT_EQ(engine.OpenKey(HKEY_LOCAL_MACHINE, L"a", 0, KEY_WRITE, &key), ERROR_SUCCESS);
    EXPECT_EQ(engine.SetValue(key, L"v", 0, REG_DWORD, data, 4), ERROR_SUCCESS);
    EXPECT_EQ(engine.SetValue(key, L"v", 0, REG_SZ, data, 0), ERROR_SUCCESS);
    size = 3;
    EXPECT_EQ(engine.QueryValue(key, L"V", nullptr, nullptr, data, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(engine.QueryValue(key, L"w", nullptr, nullptr, data, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(engine.DeleteValue(key, L"v"), ERROR_INVALID_DATA);
    EXPECT_EQ(engine.CloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(ReadWholeFile(dataFile), OneValue(8));
}

TEST_F(Store, TheEngineKeysOfOneThreadShareTheirChanges) {
    store.SetDwordValue(L"A", L"x", 0);
    HKEY first = nullptr, second = nullptr;
    ASSERT_EQ(engine.OpenKey(HKEY_LOCAL_MACHINE, L"A", 0, KEY_WRITE, &first), ERROR_SUCCESS);
    ASSERT_EQ(engine.OpenKey(HKEY_LOCAL_MACHINE, L"A", 0, KEY_WRITE, &second), ERROR_SUCCESS);
    DWORD one = 1, two = 2, read = 0, size = sizeof read;
    EXPECT_EQ(engine.SetValue(first, L"v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4), ERROR_SUCCESS);
    EXPECT_EQ(engine.SetValue(second, L"w", 0, REG_DWORD, reinterpret_cast<BYTE*>(&two), 4), ERROR_SUCCESS);
    EXPECT_EQ(engine.QueryValue(second, L"v", nullptr, nullptr, reinterpret_cast<BYTE*>(&read), &size), 0);
    EXPECT_EQ(read, 1u);
    EXPECT_EQ(engine.CloseKey(second), ERROR_SUCCESS);
    EXPECT_EQ(engine.CloseKey(first), ERROR_SUCCESS);
    EXPECT_EQ(store.QueryDwordValue(L"A", L"v"), 1u);
    EXPECT_EQ(store.QueryDwordValue(L"A", L"w"), 2u);
}

TEST_F(Store, TheEngineRefusesAClosedOrForeignHandle) {
    store.SetDwordValue(L"A", L"v", 7);
    HKEY key = nullptr;
    ASSERT_EQ(engine.OpenKey(HKEY_LOCAL_MACHINE, L"A", 0, KEY_WRITE, &key), ERROR_SUCCESS);
    ASSERT_EQ(engine.CloseKey(key), ERROR_SUCCESS);
    CKXRegCtrl registry;
    ASSERT_TRUE(registry.Create(HKEY_CURRENT_USER, L"Software\\KAVON"));
    DWORD data = 8, size = sizeof data;
    for (const HKEY handle : {key, registry.GetHandle(), reinterpret_cast<HKEY>(&data)}) {
        EXPECT_EQ(engine.QueryValue(handle, L"v", nullptr, nullptr, reinterpret_cast<BYTE*>(&data), &size), 13);
        EXPECT_EQ(engine.SetValue(handle, L"v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&data), size), 13);
        EXPECT_EQ(engine.CloseKey(handle), 13);
    }
    EXPECT_EQ(store.QueryDwordValue(L"A", L"v"), 7u);
}

TEST_F(Store, TwentyFailedOpensLockTheUserOutForADay) {
    SYSTEMTIME now{2026, 3, 0, 1, 12, 0, 0, 0};
    const auto clock = REDIRECT(GetLocalTime, [&](auto, SYSTEMTIME* time) { *time = now; });
    const auto waits = RecordSleeps();
    CKXRegCtrl failure;
    const auto recorded = [&] {
        return failure.Open(HKEY_CURRENT_USER, L"Software\\KAVON\\PRINTER\\KXTRVS", KEY_ALL_ACCESS);
    };
    EXPECT_FALSE(store.QueryDwordValue(L"A", L"v") || recorded() || !sleeps.empty());

    Put(dataFile, OneValue(7));
    CKXFileCtrl hog;
    ASSERT_TRUE(hog.Open(dataFile, file_flag::kWrite | file_flag::kOpenExisting));
    EXPECT_FALSE(store.QueryDwordValue(L"A", L"v"));
    ASSERT_EQ(sleeps.size(), 20u);
    EXPECT_EQ(sleeps.back(), 200u);
    ASSERT_TRUE(recorded());
    EXPECT_TRUE(std::ranges::equal(failure.QueryValue(L"DFOF").value().data, BytesOf(now)));

    hog.Close();
    now = {2026, 3, 0, 2, 11, 59, 59, 0};
    EXPECT_FALSE(store.QueryDwordValue(L"A", L"v"));
    now = {2026, 3, 0, 2, 12, 0, 0, 0};
    EXPECT_TRUE(store.QueryDwordValue(L"A", L"v"));
    EXPECT_FALSE(recorded());

    // An implausible date allows two tries, and their failure is not recorded.
    failure.Create(HKEY_CURRENT_USER, L"Software\\KAVON\\PRINTER\\KXTRVS");
    failure.SetBinary(L"DFOF", BytesOf(SYSTEMTIME{1899, 1, 0, 1}));
    hog.Open(dataFile, file_flag::kWrite | file_flag::kOpenExisting);
    sleeps.clear();
    EXPECT_FALSE(store.QueryDwordValue(L"A", L"v") || recorded());
    EXPECT_THAT(sleeps, ElementsAre(10, 20));
}

TEST_F(Store, TheLogKeepsTheTenLatestMessages) {
    const harness::TempFolder temp;
    const std::wstring log = temp / L"KXTRVS01.LOG";
    const auto moved =
        REDIRECT(GetTempPathW, [&](auto, DWORD, wchar_t* path) { return wcslen(wcscpy(path, (temp / L"").c_str())); });
    const auto clock = REDIRECT(GetLocalTime, [](auto, SYSTEMTIME* time) { *time = {2026, 3, 0, 1, 9, 5, 7, 0}; });
    const PrivateRegistry machine(HKEY_LOCAL_MACHINE);
    TryEngine(L"A", KEY_READ, HKEY_USERS);
    EXPECT_FALSE(PathExists(log));

    CKXRegCtrl key;
    key.Create(HKEY_LOCAL_MACHINE, L"SOFTWARE\\KAVON\\PRINTER\\KXTRVS");
    key.SetDword(L"LogOutput", 1);
    for (int n = 0; n < 10; ++n) TryEngine(L"A", KEY_READ, HKEY_USERS);
    TryEngine(L"A", KEY_READ, key.GetHandle());
    EXPECT_EQ(ReadIniSection(L"KXTRVSLog", log).size(), 11u);
    EXPECT_EQ(ReadIniString(L"KXTRVSLog", L"CurrentNum", log), L"1");
    EXPECT_EQ(ReadIniString(L"KXTRVSLog", L"Log1", log),
              L"2026/3/1 9:5:7 Error-Specified a child-key on Create/OpenKey.");
}

TEST_F(Store, CleansUpABrowsersVirtualisedCopies) {
    const std::wstring copies =
        *GetShellFolder(CSIDL_INTERNET_CACHE | CSIDL_FLAG_CREATE) + L"\\virtualized\\C" + folder.substr(2);
    for (const wchar_t* name : {L"\\KXTRVS01.TRD", L"\\KXTRVS01.TRB", L"\\other"}) Put(copies + name, {});
    EXPECT_TRUE(store.CleanupVirtualStore());
    EXPECT_THAT(harness::FileNamesIn(copies), ElementsAre(L"other"));
    CKXDirCtrl::Delete(copies + L"\\..\\..");
}

TEST_F(Store, AModuleWithoutTheExportsFailsEachOperation) {
    EXPECT_EQ(store.Initialize(StoreMode::kModule, nullptr, L""), E_INVALIDARG);
    EXPECT_EQ(store.Initialize(StoreMode::kModule, nullptr, L"C:\\missing.dll"), E_FAIL);
    ASSERT_EQ(store.Initialize(StoreMode::kModule, nullptr, harness::ProgramFolder() + L"\\minimal_driver.dll"), S_OK);
    EXPECT_EQ(store.DeleteValue(HKEY_LOCAL_MACHINE, L"v"), ERROR_INVALID_DATA);
    EXPECT_EQ(store.PrepareStore(KEY_WRITE), ERROR_SUCCESS);
    EXPECT_FALSE(store.SetDwordValue(L"A", L"v", 1) || store.CleanupVirtualStore());
}

}  // namespace
