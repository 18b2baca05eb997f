/*
 * Runs a registry-like store through whole operations and compares its two files, KXTRVS01.TRD
 * with the data and KXTRVS01.TRB with the backup, byte for byte with images built by the tests.
 * The fixture supplies two controllers over these files: `store`, which creates, enumerates and
 * deletes keys, and `engine`, which works on existing keys only. Tests write a sound or damaged
 * image with Put, issue calls, then check both the results and the bytes left on disk. System
 * calls such as WriteFile, CreateFileW and GetLocalTime are replaced through REDIRECT, whose
 * result is held in a local so that its scope bounds the replacement.
 */
#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sddl.h>
#include <shlobj.h>

#include <array>
#include <thread>

#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "platform/files/folder.h"
#include "platform/files/ini.h"
#include "platform/files/io/file_ctrl.h"
#include "platform/files/io/file_reads.h"
#include "platform/files/path.h"
#include "platform/store/trvs_controller.h"
#include "tests/platform/private_registry.h"
#include "tests/platform/store_fixture.h"

namespace {

using testing::ElementsAre;
using TRVS::CTRVSController;
using TRVS::StoreMode;

// Numbers take four bytes in the image. A key record is depth, name bytes, value count and the
// total bytes of its values, then the name. A value record is the marker 0xFFFF, type, name bytes
// and data bytes, then name and data. The value y therefore takes 16 + 2 + 4 = 22 bytes, and the
// two values of B give 44.
TEST_F(Store, TheFileHoldsKeysDepthFirstWithNewValuesInFront) {
    store.SetDwordValue(L"A\\B", L"x", 1);
    store.SetDwordValue(L"Z", L"z", 9);
    // Empty path parts are skipped and case is ignored, so this value lands in the existing A\B
    // instead of a second key.
    store.SetDwordValue(L"\\a\\\\b\\", L"y", 2);
    store.SetStringValue(L"A\\C", L"s", L"t");
    // X matches the existing x: type and data are replaced, while the stored spelling and the
    // place behind the newer y stay.
    store.SetBinaryValue(L"A\\B", L"X", BytesOf(DWORD{3}));
    EXPECT_EQ(ReadWholeFile(dataFile), Image(0, 2, 0, 0, L"A",                      //
                                             1, 2, 2, 44, L"B",                     //
                                             0xFFFF, REG_DWORD, 2, 4, L"y", 2,      //
                                             0xFFFF, REG_BINARY, 2, 4, L"x", 3,     //
                                             1, 2, 1, 22, L"C",                     //
                                             0xFFFF, REG_SZ, 2, 4, L"s", int{'t'},  //
                                             0, 2, 1, 22, L"Z",                     //
                                             0xFFFF, REG_DWORD, 2, 4, L"z", 9));
    EXPECT_EQ(ReadWholeFile(backupFile), ReadWholeFile(dataFile));
    for (const std::wstring& path : {folder, dataFile, backupFile})
        EXPECT_TRUE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_THAT(harness::FileNamesIn(folder), ElementsAre(L"KXTRVS01.TRB", L"KXTRVS01.TRD"));
}

TEST_F(Store, OneCallOperationsWorkOnPrinterKeys) {
    const PrinterKey driver{kPrinterKeyBase, L"D"}, remote{kPrinterKeyBase, L"D", L"\\\\srv\\q"},
        local{kPrinterKeyBase, L"D", L"local"};
    EXPECT_EQ(store.QueryPrinterDwordValue(remote, L"v"), std::nullopt);
    for (const auto& key : {driver, remote, local}) EXPECT_TRUE(store.SetPrinterDwordValue(key, L"v", 5));
    // The backslashes of a printer name are stored as commas, \\srv\q as ,,srv,q, because a
    // backslash in a path would split the name into nested keys.
    EXPECT_EQ(store.QueryDwordValue(L"SOFTWARE\\KAVON\\PRINTER\\D\\,,srv,q", L"v"), 5u);
    // A name of 260 characters makes the write fail; it is not shortened to fit.
    EXPECT_FALSE(store.SetPrinterDwordValue({kPrinterKeyBase, L"D", std::wstring(260, L'n')}, L"v", 5));

    const std::wstring longText(300, L'x');
    // 600 bytes are exactly the 300 characters without a terminator, so the string query has to
    // take its length from the stored size. With 260 as its last argument the query yields nothing
    // rather than a truncated text.
    store.SetPrinterBinaryValue(local, L"unterminated", ViewOf(longText.data(), 600));
    EXPECT_EQ(store.QueryPrinterStringValue(local, L"unterminated"), longText);
    EXPECT_EQ(store.QueryPrinterStringValue(local, L"unterminated", 260), std::nullopt);
    // An empty value still exists: the query gives empty Bytes, where a missing value would give
    // nullopt.
    EXPECT_TRUE(store.SetPrinterBinaryValue(local, L"unterminated", {}));
    EXPECT_EQ(store.QueryPrinterBinaryValue(local, L"unterminated"), Bytes());

    // Only the subkeys lose v. The driver key keeps its own, which is why the first
    // DeletePrinterValue below succeeds and the second finds nothing.
    EXPECT_TRUE(store.DeleteValueInSubkeys(driver, L"v"));
    EXPECT_FALSE(store.QueryPrinterDwordValue(remote, L"v") || store.QueryPrinterDwordValue(local, L"v"));
    EXPECT_TRUE(store.DeletePrinterValue(driver, L"v"));
    EXPECT_FALSE(store.DeletePrinterValue(driver, L"v"));

    // The local key still holds the value with no data, and that counts as content. The remote key
    // lost its only value above and can go.
    EXPECT_FALSE(store.DeleteKeyIfEmpty(HKEY_LOCAL_MACHINE, *store.MakePrinterKeyPath(local)));
    EXPECT_TRUE(store.DeleteKeyIfEmpty(HKEY_LOCAL_MACHINE, *store.MakePrinterKeyPath(remote)));
    EXPECT_TRUE(store.DeleteKeyTree(HKEY_LOCAL_MACHINE, L"SOFTWARE"));
    EXPECT_EQ(ReadWholeFile(dataFile), Bytes());
}

TEST_F(Store, AnAccessorOfOneCallReadsTheStoreOnceAndSeesItsOwnWrites) {
    const PrinterKey driver{kPrinterKeyBase, L"D"}, queue{kPrinterKeyBase, L"D", L"q"};
    ASSERT_TRUE(store.SetPrinterDwordValue(driver, L"v", 1) && store.SetPrinterDwordValue(queue, L"w", 2));
    const Bytes large(5000, 7);
    ASSERT_TRUE(store.SetPrinterBinaryValue(queue, L"large", large));
    CTRVSController call;
    ASSERT_EQ(call.Initialize(StoreMode::kModule, nullptr, harness::PackageFolder() + L"\\kxtrvs01.dll"), S_OK);
    // From its first read on, this controller answers queries from what it loaded then, until it
    // writes something itself.
    call.KeepReadsForTheCall();
    int opens = 0;
    // Only opens of the data file are counted, so opening the backup or an unrelated file does not
    // disturb the expected number.
    const auto counting = REDIRECT(CreateFileW, [&](auto original, const wchar_t* path, auto... rest) {
        if (_wcsicmp(path, dataFile.c_str()) == 0) ++opens;
        return original(path, rest...);
    });

    EXPECT_EQ(call.QueryPrinterDwordValue(driver, L"v"), 1u);
    EXPECT_EQ(call.QueryPrinterDwordValue(queue, L"w"), 2u);
    EXPECT_EQ(call.QueryPrinterBinaryValue(queue, L"large"), large);
    // Absence has two levels: a missing value leaves an empty element at its position in the
    // result, while a missing key, as in the call with the key none, makes the whole result
    // nullopt.
    const auto values = call.QueryPrinterValues(driver, std::array{L"v", L"none"});
    ASSERT_TRUE(values && values->size() == 2 && (*values)[0] && !(*values)[1]);
    EXPECT_EQ((*values)[0]->type, DWORD{REG_DWORD});
    EXPECT_EQ((*values)[0]->data, (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(call.QueryPrinterValues({kPrinterKeyBase, L"none"}, std::array{L"v"}), std::nullopt);
    EXPECT_EQ(opens, 1);

    // The store is not held between the reads: another thread reads and writes it meanwhile.
    std::thread([&] { EXPECT_TRUE(store.SetPrinterDwordValue(driver, L"v", 3)); }).join();
    EXPECT_EQ(call.QueryPrinterDwordValue(driver, L"v"), 1u) << "one call sees the store as it stood at its first read";
    // The controller's own write ends the kept view. The next query loads the file afresh and so
    // shows both the 4 written here and the 3 written by the other thread.
    EXPECT_TRUE(call.SetPrinterDwordValue(queue, L"w", 4));
    // Reset after the write, so that the opens needed for writing are left out and the single open
    // below belongs to the two queries.
    opens = 0;
    EXPECT_EQ(call.QueryPrinterDwordValue(queue, L"w"), 4u);
    EXPECT_EQ(call.QueryPrinterDwordValue(driver, L"v"), 3u);
    EXPECT_EQ(opens, 1);
}

// The deep path has 2 + 200 + 1 + 200 = 403 characters. Failing on it makes DeleteKeyTree return
// false, but the deletion still goes on to the sibling keys.
TEST_F(Store, ATreeKeepsOnlyAPathThatDoesNotFit) {
    const std::wstring deep = L"A\\" + std::wstring(200, L'a') + L'\\' + std::wstring(200, L'b');
    store.SetDwordValue(deep, L"v", 1);
    store.SetDwordValue(L"A\\z", L"v", 1);
    EXPECT_FALSE(store.DeleteKeyTree(HKEY_LOCAL_MACHINE, L"A"));
    EXPECT_EQ(store.QueryDwordValue(deep, L"v"), 1u);
    EXPECT_EQ(store.QueryDwordValue(L"A\\z", L"v"), std::nullopt) << "the other children go";
}

TEST_F(Store, NestedKeysShareTheirChangesAndListThem) {
    HKEY parent = nullptr, child = nullptr;
    DWORD disposition = 0;
    EXPECT_EQ(store.OpenKey(HKEY_LOCAL_MACHINE, L"A", 0, KEY_READ, &parent), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(store.CreateKey(HKEY_LOCAL_MACHINE, L"A", 0, nullptr, 0, KEY_WRITE, nullptr, &parent, nullptr), 0);
    ASSERT_EQ(store.CreateKey(parent, L"Child", 0, nullptr, 0, KEY_WRITE, nullptr, &child, &disposition), 0);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    // Written by path while `parent` is open on the same key; the handle sees the value below
    // without being closed or reopened.
    EXPECT_TRUE(store.SetStringValue(L"A", L"name", L"text"));

    DWORD subkeys = 0, longestSubkey = 0, values = 0, longestName = 0, longestValue = 0;
    store.QueryInfoKey(parent, nullptr, nullptr, nullptr, &subkeys, &longestSubkey, nullptr, &values, &longestName,
                       &longestValue, nullptr, nullptr);
    // Name lengths are in characters without the terminator: 5 for Child, 4 for name. The value
    // length is in bytes with the terminator: "text" takes 5 * 2 = 10.
    EXPECT_THAT((std::array{subkeys, longestSubkey, values, longestName, longestValue}), ElementsAre(1, 5, 1, 4, 10));
    // Five characters are one too few for Child and its terminator, which need six, but just
    // enough for name with its terminator.
    wchar_t name[5];
    DWORD length = std::size(name), type = 0;
    EXPECT_EQ(store.EnumKey(parent, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    EXPECT_EQ(store.EnumValue(parent, 0, name, &length, nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, L"name");
    EXPECT_EQ(store.EnumValue(parent, 1, name, &length, nullptr, &type, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    // A key with a subkey cannot be deleted, so the child has to go first; its name is matched
    // without regard to case.
    EXPECT_EQ(store.DeleteKey(HKEY_LOCAL_MACHINE, L"A"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(store.DeleteKey(parent, L"child"), ERROR_SUCCESS);
    // The handle outlives its key: operations on it report the deletion, yet it must still be
    // closed, and that close succeeds.
    EXPECT_EQ(store.DeleteValue(child, L"v"), ERROR_KEY_DELETED);
    EXPECT_EQ(store.CloseKey(parent), ERROR_SUCCESS);
    EXPECT_EQ(store.CloseKey(parent), ERROR_INVALID_DATA);
    EXPECT_EQ(store.CloseKey(child), ERROR_SUCCESS);
    // Queried from a thread that never held a key, after both handles are closed, so the answer
    // cannot come from a key open on the asking thread.
    std::thread([&] { EXPECT_EQ(store.QueryStringValue(L"A", L"name"), L"text"); }).join();
}

// A key handle is bound to the thread that opened it. On another thread the calls below return 13,
// ERROR_INVALID_DATA, and the failed CloseKey leaves the key open, so the owner can still close it
// afterwards.
TEST_F(Store, AModuleKeyServesOnlyTheThreadThatOpenedIt) {
    store.SetDwordValue(L"A", L"v", 7);
    HKEY key = nullptr;
    ASSERT_EQ(store.OpenKey(HKEY_LOCAL_MACHINE, L"A", 0, KEY_WRITE, &key), ERROR_SUCCESS);
    std::thread([&] {
        DWORD data = 8, size = sizeof data;
        HKEY child = nullptr;
        EXPECT_EQ(store.QueryValue(key, L"v", nullptr, nullptr, reinterpret_cast<BYTE*>(&data), &size), 13);
        EXPECT_EQ(store.SetValue(key, L"v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&data), size), 13);
        EXPECT_EQ(store.CreateKey(key, L"B", 0, nullptr, 0, KEY_WRITE, nullptr, &child, nullptr), 13);
        EXPECT_EQ(store.CloseKey(key), 13);
    }).join();
    EXPECT_EQ(store.CloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(store.QueryDwordValue(L"A", L"v"), 7u);
}

// The test starts its own program four times. An environment variable tells the started copies to
// act as writers; without it the process is the parent, which checks that all 4 * 15 = 60 values
// arrived.
TEST_F(Store, FourProcessesWritingAtOnceLoseNoValue) {
    constexpr DWORD kWrites = 15;
    constexpr wchar_t kWriter[] = L"KXUI_STORE_WRITER";
    // With a null buffer the call returns the size needed, which is nonzero when the variable is
    // set, so this branch runs in the writers only.
    if (GetEnvironmentVariableW(kWriter, nullptr, 0)) {
        for (DWORD n = 0; n < kWrites; ++n)
            store.SetDwordValue(L"A", FormatText(L"%d.%d", GetCurrentProcessId(), n).c_str(), n);
        return;
    }
    SetEnvironmentVariableW(kWriter, L"1");
    // Keyed by process id, since the writers put their id into the value names. Windows does not
    // reuse an id while a handle to its process is open, so holding the handles here keeps the
    // four ids distinct.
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
    // The writers received their copy of the environment when they were created, so the parent can
    // clear its own before they finish. Left set, it would turn a later run in this process into a
    // writer.
    SetEnvironmentVariableW(kWriter, nullptr);
    for (const auto& [id, process] : writers) WaitForSingleObject(process.get(), INFINITE);
    for (const auto& [id, process] : writers) {
        for (DWORD n = 0; n < kWrites; ++n)
            EXPECT_EQ(store.QueryDwordValue(L"A", FormatText(L"%d.%d", id, n).c_str()), n);
    }
}

TEST_F(Store, AnyBadRecordBringsBackTheBackup) {
    // Four sound records, A, A\B, A\B\C and D, come before the bad one, so the damage is met only
    // after part of the file has been accepted. Good records in front do not save the file while
    // the backup is sound. In "skipped depth" a record of depth 2 follows D at depth 0. In "huge
    // data" a 32-bit sum 16 + 2 + 0xFFFFFFF0 would wrap round to 2 and seem to fit.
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
        // A query alone is enough to repair the data file: it now equals the backup.
        EXPECT_EQ(ReadWholeFile(dataFile), OneValue(7)) << c.what;
    }
}

// Appends the parts in argument order, so a test can place damage between sound records.
template <class... Parts>
Bytes Joined(const Parts&... parts) {
    Bytes bytes;
    (AppendBytes(bytes, parts), ...);
    return bytes;
}

// With no usable backup, what was read before the damage counts only if it reaches three records.
// A, A\B and C meet that; with the damage in third place only A and A\B precede it, and even the
// value of A reads as absent.
TEST_F(Store, WithoutAGoodBackupTheRecordsBeforeTheDamageKeepTheirValues) {
    const Bytes sound = Image(0, 2, 1, 22, L"A", 0xFFFF, REG_DWORD, 2, 4, L"v", 1, 1, 2, 0, 0, L"B");
    const Bytes third = Image(0, 2, 1, 22, L"C", 0xFFFF, REG_DWORD, 2, 4, L"w", 3);
    const Bytes damaged = Image(0, 0x7FFFFFFF, 0, 0, L"D");
    const struct {
        const char* what;
        Bytes data;
        std::optional<Bytes> backup;
        bool kept;
    } cases[] = {
        {"damage after three sound records, no backup", Joined(sound, third, damaged), std::nullopt, true},
        {"damage after three sound records, a broken backup", Joined(sound, third, damaged), damaged, true},
        {"damage in the third record", Joined(sound, damaged, third), std::nullopt, false},
    };
    for (const auto& c : cases) {
        Put(dataFile, c.data);
        DeleteFileW(backupFile.c_str());
        if (c.backup) Put(backupFile, *c.backup);
        // When the records are dropped, C is missing as well, although its own record behind the
        // damage is sound.
        EXPECT_EQ(store.QueryDwordValue(L"A", L"v"), c.kept ? std::optional<DWORD>(1) : std::nullopt) << c.what;
        EXPECT_EQ(store.QueryDwordValue(L"C", L"w"), c.kept ? std::optional<DWORD>(3) : std::nullopt) << c.what;
        EXPECT_FALSE(store.QueryDwordValue(L"D", L"x")) << c.what;
        // A writer keeps what could be read, and the damage is gone.
        ASSERT_TRUE(store.SetDwordValue(L"C", L"x", 2)) << c.what;
        const Bytes x = Image(0xFFFF, REG_DWORD, 2, 4, L"x", 2);
        // In the kept cases C now has two values, 2 * 22 = 44 bytes, with the new x in front of w.
        // Otherwise the file starts afresh with C and x alone.
        EXPECT_EQ(ReadWholeFile(dataFile),
                  c.kept ? Joined(sound, Image(0, 2, 2, 44, L"C"), x, Image(0xFFFF, REG_DWORD, 2, 4, L"w", 3))
                         : Joined(Image(0, 2, 1, 22, L"C"), x))
            << c.what;
    }
}

// Backup and data file are written one after the other, so an interruption can spoil only one of
// them. The first half establishes this order, the second builds the state each interruption
// leaves behind.
TEST_F(Store, AWriteCutAtAnyPointLeavesTheEarlierOrTheNewValuesWhole) {
    ASSERT_TRUE(store.SetDwordValue(L"A", L"v", 7));
    std::vector<std::wstring> written;
    {
        const auto record =
            REDIRECT(WriteFile, [&](auto original, HANDLE file, const void* data, DWORD size, auto... rest) {
                // WriteFile receives only a handle, so the path is looked up from it, and its last
                // three letters tell the two files apart. Each file gets one write of 18 bytes for
                // the key and 22 for the value, 40 in all.
                wchar_t name[MAX_PATH] = {};
                GetFinalPathNameByHandleW(file, name, MAX_PATH, 0);
                written.push_back(std::wstring(name).substr(wcslen(name) - 3) + L":" + std::to_wstring(size));
                return original(file, data, size, rest...);
            });
        ASSERT_TRUE(store.SetDwordValue(L"A", L"v", 8));
    }
    EXPECT_THAT(written, ElementsAre(L"TRB:40", L"TRD:40")) << "the backup is whole before the data file is touched";

    Bytes cut = OneValue(8);
    // 20 bytes hold the complete key record of 18 and the first 2 bytes of its value, so the loss
    // shows only in the values the key announces.
    cut.resize(20);
    const struct {
        const char* what;
        Bytes data, backup;
        DWORD value;
    } cases[] = {
        {"cut while the backup was written", OneValue(7), cut, 7},
        {"cut while the data file was written", cut, OneValue(8), 8},
    };
    for (const auto& c : cases) {
        Put(dataFile, c.data);
        Put(backupFile, c.backup);
        EXPECT_EQ(store.QueryDwordValue(L"A", L"v"), c.value) << c.what;
    }
}

TEST_F(Store, StartsEmptyWhenBothFilesAreBroken) {
    // The first record claims depth 1 with no key above it, so not even one record can be
    // accepted.
    const Bytes broken = Image(1, 2, 0, 0, L"A");
    Put(dataFile, broken);
    Put(backupFile, broken);
    HKEY key = nullptr;
    // The open succeeds although neither file can be loaded, but the handle accepts no value.
    // After its close both files are empty, which is a valid store without keys.
    ASSERT_EQ(engine.OpenKey(HKEY_LOCAL_MACHINE, L"A", 0, KEY_WRITE, &key), ERROR_SUCCESS);
    EXPECT_EQ(engine.SetValue(key, L"v", 0, REG_BINARY, broken.data(), 1), ERROR_INVALID_DATA);
    EXPECT_EQ(engine.CloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(ReadWholeFile(dataFile), Bytes());
    EXPECT_EQ(ReadWholeFile(backupFile), Bytes());

    // The backup is empty by now, so the broken data file is replaced by nothing more than the
    // newly written key.
    Put(dataFile, broken);
    EXPECT_TRUE(store.SetDwordValue(L"A", L"v", 7));
    EXPECT_EQ(ReadWholeFile(dataFile), OneValue(7));
}

TEST_F(Store, AFailedWriteIsReportedAndLeavesTheEarlierValues) {
    Put(dataFile, OneValue(7));
    const auto waits = RecordSleeps();
    {
        // Shortens the 40-byte image to 20 bytes while the call itself still succeeds, so the
        // failure shows only in the number of bytes written.
        const auto full =
            REDIRECT(WriteFile, [](auto original, HANDLE file, const void* data, DWORD size, auto... rest) {
                return original(file, data, size == 40 ? 20 : size, rest...);
            });
        EXPECT_FALSE(store.SetDwordValue(L"A", L"v", 8));
    }
    HKEY key = nullptr;
    ASSERT_EQ(store.OpenKey(HKEY_LOCAL_MACHINE, L"A", 0, KEY_WRITE, &key), ERROR_SUCCESS);
    store.DeleteValue(key, L"v");
    // The data file is held from its reading to its writing; another process may hold the backup.
    CKXFileCtrl reader;
    ASSERT_TRUE(reader.Open(backupFile, file_flag::kOpenExisting));
    // The deletion is written when the key is closed, so the failure surfaces here, as 1013,
    // ERROR_CANTWRITE, after 20 waits. A caller that ignores the result of CloseKey would miss the
    // lost change.
    EXPECT_EQ(store.CloseKey(key), 1013);
    EXPECT_EQ(sleeps.size(), 20u);
    EXPECT_EQ(ReadWholeFile(dataFile), OneValue(7));
    EXPECT_THAT(harness::FileNamesIn(folder), ElementsAre(L"KXTRVS01.TRB", L"KXTRVS01.TRD"));
}

TEST_F(Store, TheEngineSetsAndQueriesExistingKeysOnly) {
    // Without a data file the open fails with ERROR_INVALID_DATA. Once PrepareStore has created
    // the file, a missing key gives ERROR_FILE_NOT_FOUND instead.
    EXPECT_EQ(TryEngine(L"A"), ERROR_INVALID_DATA);
    // Nonzero on entry, to show that PrepareStore sets both to 0.
    DWORD reserved = 1, size = 1;
    EXPECT_EQ(engine.PrepareStore(KEY_WRITE, &reserved, &size), ERROR_SUCCESS);
    EXPECT_TRUE(PathExists(dataFile) && reserved == 0 && size == 0);
    store.SetDwordValue(L"A", L"v", 7);
    EXPECT_EQ(TryEngine(L"B"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(TryEngine(L"A", KEY_QUERY_VALUE), ERROR_INVALID_DATA);
    EXPECT_EQ(TryEngine(L"A", KEY_READ, HKEY_CURRENT_USER), ERROR_INVALID_DATA);
    // Both results are optional or boolean, so this checks that neither one-call operation works
    // on the engine, even with a key that exists.
    EXPECT_FALSE(engine.QueryDwordValue(L"A", L"v") || engine.SetDwordValue(L"A", L"v", 1));

    HKEY key = nullptr;
    BYTE data[4] = {8};
    ASSERT_EQ(engine.OpenKey(HKEY_LOCAL_MACHINE, L"a", 0, KEY_WRITE, &key), ERROR_SUCCESS);
    EXPECT_EQ(engine.SetValue(key, L"v", 0, REG_DWORD, data, 4), ERROR_SUCCESS);
    // A call with size 0 reports success but changes nothing: the file compared at the end still
    // holds the DWORD 8.
    EXPECT_EQ(engine.SetValue(key, L"v", 0, REG_SZ, data, 0), ERROR_SUCCESS);
    // One byte short of the DWORD: the query fails and puts the required 4 into `size`.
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
    // The second handle reads what the first one set while both are still open, so the handles
    // work on common data rather than on a copy each. Otherwise the later close would overwrite
    // the value of the other.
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
    // Three kinds of wrong handle: one already closed, one of the real registry and the address of
    // a plain variable. All get 13, ERROR_INVALID_DATA, from each of the three calls, and the
    // stored 7 stays.
    for (const HKEY handle : {key, registry.GetHandle(), reinterpret_cast<HKEY>(&data)}) {
        EXPECT_EQ(engine.QueryValue(handle, L"v", nullptr, nullptr, reinterpret_cast<BYTE*>(&data), &size), 13);
        EXPECT_EQ(engine.SetValue(handle, L"v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&data), size), 13);
        EXPECT_EQ(engine.CloseKey(handle), 13);
    }
    EXPECT_EQ(store.QueryDwordValue(L"A", L"v"), 7u);
}

TEST_F(Store, TwentyFailedOpensLockTheUserOutForADay) {
    // SYSTEMTIME lists year, month, day of week, day, then the time, so this is 1 March 2026,
    // 12:00, with the day of week left at 0.
    SYSTEMTIME now{2026, 3, 0, 1, 12, 0, 0, 0};
    const auto clock = REDIRECT(GetLocalTime, [&](auto, SYSTEMTIME* time) { *time = now; });
    const auto waits = RecordSleeps();
    CKXRegCtrl failure;
    const auto recorded = [&] {
        return failure.Open(HKEY_CURRENT_USER, L"Software\\KAVON\\PRINTER\\KXTRVS", KEY_ALL_ACCESS);
    };
    // A missing data file is no failed open: the query returns at once, without waiting and
    // without recording a failure.
    EXPECT_FALSE(store.QueryDwordValue(L"A", L"v") || recorded() || !sleeps.empty());

    Put(dataFile, OneValue(7));
    CKXFileCtrl hog;
    ASSERT_TRUE(hog.Open(dataFile, file_flag::kWrite | file_flag::kOpenExisting));
    EXPECT_FALSE(store.QueryDwordValue(L"A", L"v"));
    // The waits grow with the tries: 10 and 20 for the first two, as the end of this test shows,
    // and 200 for the twentieth. Then the current time is stored in DFOF.
    ASSERT_EQ(sleeps.size(), 20u);
    EXPECT_EQ(sleeps.back(), 200u);
    ASSERT_TRUE(recorded());
    EXPECT_TRUE(std::ranges::equal(failure.QueryValue(L"DFOF").value().data, BytesOf(now)));

    hog.Close();
    // One second short of a full day, the query fails although the file is free again. At exactly
    // 24 hours it succeeds and the record is removed.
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
    // Two waits instead of twenty, and the key with the implausible date is gone afterwards, so
    // the next failure starts from a clean record.
    EXPECT_FALSE(store.QueryDwordValue(L"A", L"v") || recorded());
    EXPECT_THAT(sleeps, ElementsAre(10, 20));
}

TEST_F(Store, TheLogKeepsTheTenLatestMessages) {
    const harness::TempFolder temp;
    const std::wstring log = temp / L"KXTRVS01.LOG";
    // Sends the log to the temporary folder. Like the real function, the replacement returns the
    // length of a path that ends in a backslash, which joining with an empty name provides.
    const auto moved =
        REDIRECT(GetTempPathW, [&](auto, DWORD, wchar_t* path) { return wcslen(wcscpy(path, (temp / L"").c_str())); });
    const auto clock = REDIRECT(GetLocalTime, [](auto, SYSTEMTIME* time) { *time = {2026, 3, 0, 1, 9, 5, 7, 0}; });
    const PrivateRegistry machine(HKEY_LOCAL_MACHINE);
    // LogOutput is not set yet, so this error leaves no log file.
    TryEngine(L"A", KEY_READ, HKEY_USERS);
    EXPECT_FALSE(PathExists(log));

    CKXRegCtrl key;
    key.Create(HKEY_LOCAL_MACHINE, L"SOFTWARE\\KAVON\\PRINTER\\KXTRVS");
    key.SetDword(L"LogOutput", 1);
    // These ten messages fill the log. The eleventh, caused by passing an opened key where a root
    // key belongs, wraps round and takes the place of Log1.
    for (int n = 0; n < 10; ++n) TryEngine(L"A", KEY_READ, HKEY_USERS);
    TryEngine(L"A", KEY_READ, key.GetHandle());
    // Ten messages and the CurrentNum entry make 11; CurrentNum is the number of the entry written
    // last.
    EXPECT_EQ(ReadIniSection(L"KXTRVSLog", log).size(), 11u);
    EXPECT_EQ(ReadIniString(L"KXTRVSLog", L"CurrentNum", log), L"1");
    EXPECT_EQ(ReadIniString(L"KXTRVSLog", L"Log1", log),
              L"2026/3/1 9:5:7 Error-Specified a child-key on Create/OpenKey.");
}

TEST_F(Store, CleansUpABrowsersVirtualisedCopies) {
    // The copies mirror the full path below a folder named after the drive, so substr(2) takes the
    // drive letter and colon off `folder`. The letter C is fixed here, so the store's folder has
    // to be on that drive.
    const std::wstring copies =
        *GetShellFolder(CSIDL_INTERNET_CACHE | CSIDL_FLAG_CREATE) + L"\\virtualized\\C" + folder.substr(2);
    for (const wchar_t* name : {L"\\KXTRVS01.TRD", L"\\KXTRVS01.TRB", L"\\other"}) Put(copies + name, {});
    EXPECT_TRUE(store.CleanupVirtualStore());
    // Only the two store files are removed; a foreign file in the same folder stays.
    EXPECT_THAT(harness::FileNamesIn(copies), ElementsAre(L"other"));
    CKXDirCtrl::Delete(copies + L"\\..\\..");
}

TEST_F(Store, AModuleWithoutTheExportsFailsEachOperation) {
    EXPECT_EQ(store.Initialize(StoreMode::kModule, nullptr, L""), E_INVALIDARG);
    EXPECT_EQ(store.Initialize(StoreMode::kModule, nullptr, L"C:\\missing.dll"), E_FAIL);
    // A module that loads is enough for Initialize to succeed, even without the exports. Their
    // absence shows only in the single operations, while PrepareStore still reports success.
    ASSERT_EQ(store.Initialize(StoreMode::kModule, nullptr, harness::ProgramFolder() + L"\\minimal_driver.dll"), S_OK);
    EXPECT_EQ(store.DeleteValue(HKEY_LOCAL_MACHINE, L"v"), ERROR_INVALID_DATA);
    EXPECT_EQ(store.PrepareStore(KEY_WRITE), ERROR_SUCCESS);
    EXPECT_FALSE(store.SetDwordValue(L"A", L"v", 1) || store.CleanupVirtualStore());
}

}  // namespace
