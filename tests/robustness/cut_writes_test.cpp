// Each writer of someone's settings is run with one of its writes failed, or cut short, or its file's replacement
// refused, for every such step in turn. Afterwards each file holds its old content or its new one, whole, and no
// temporary file is left beside it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "datamgr/data_manager.h"
#include "ddi/events/admin_backup.h"
#include "harness/redirect.h"
#include "harness/test_printer.h"
#include "kxui/cfgx.h"
#include "platform/driver_interface.h"
#include "platform/files/folder.h"
#include "platform/files/io/file_reads.h"
#include "platform/files/io/file_replacement.h"
#include "platform/files/path.h"
#include "platform/spooler/printer_data.h"
#include "platform/store/trvs_controller.h"
#include "tests/support/test_model.h"
#include "uicore/files/model_sources.h"

namespace {

using harness::TestPrinter;

/// How the chosen step goes wrong.
enum class Spoil { kWriteFails, kWriteIsCut, kReplaceIsDenied, kReplaceFails };

// One case for ExpectOldOrNewWhole, which calls `prepare` and `write` many times but reads the old
// and the new content only once. So `prepare` must bring back the same bytes each time, whatever a
// spoilt run left, and `write` must lead from them to the same new bytes.
struct Writer {
    /// Brings the files back to their old content.
    std::function<void()> prepare;
    /// Writes the new content; whether it says that it did is not looked at.
    std::function<void()> write;
    /// The files that it writes.
    std::vector<std::wstring> files;
};

using Contents = std::vector<std::optional<Bytes>>;

// The contents stand in the order of `files`, so that two readings can be compared index by index.
// An empty optional counts as content as well: two of them are equal, which lets a file's absence
// be its old state.
Contents Read(const std::vector<std::wstring>& files) {
    Contents contents;
    for (const auto& file : files) contents.push_back(ReadWholeFile(file));
    return contents;
}

/// Files of the folders of `files` that the writers name their temporary files with.
std::vector<std::wstring> TemporaryFilesBeside(const std::vector<std::wstring>& files) {
    // Files that share a folder have it listed once for each of them, so a name may appear twice.
    // The caller asks only whether the list is empty.
    std::vector<std::wstring> left;
    for (const auto& file : files) {
        const std::wstring folder = FolderOf(file);
        for (const auto& name : harness::FileNamesIn(folder)) {
            if (name.starts_with(L"~kx")) left.push_back(folder + name);
        }
    }
    return left;
}

/// The numbers of WriteFile and MoveFileExW calls that `write` makes.
std::pair<int, int> CountSteps(const Writer& writer) {
    int writes = 0, moves = 0;
    // Runs before the redirections are in place, so that its own writes and moves are not counted
    // as steps of `write`.
    writer.prepare();
    {
        // Both redirections pass each call on unchanged and end with this block. The files
        // therefore hold the whole new content on return, and the caller reads it from there.
        const auto countWrites = REDIRECT(WriteFile, [&](auto original, auto... arguments) {
            ++writes;
            return original(arguments...);
        });
        const auto countMoves = REDIRECT(MoveFileExW, [&](auto original, auto... arguments) {
            ++moves;
            return original(arguments...);
        });
        writer.write();
    }
    return {writes, moves};
}

// Spoils the one call numbered `step`, counted from 1, of the function that `spoil` concerns.
// Earlier and later calls go through, so a writer that tries again after the failure may well
// succeed, and then the new content is what is found.
void RunSpoilt(const Writer& writer, Spoil spoil, int step) {
    int count = 0;
    const auto writes = REDIRECT(
        WriteFile,
        [&](auto original, HANDLE file, const void* data, DWORD size, DWORD* written, OVERLAPPED* overlapped) -> BOOL {
            // The count goes up on each call, whichever way of spoiling was chosen.
            const bool chosen = ++count == step;
            if (chosen && spoil == Spoil::kWriteFails) {
                SetLastError(ERROR_DISK_FULL);
                return FALSE;
            }
            // The call still reports success and only `written` tells of the loss: of 9 bytes
            // asked for, 4 are written. A writer that looks at the return value alone would take
            // the file for whole.
            if (chosen && spoil == Spoil::kWriteIsCut) size /= 2;
            return original(file, data, size, written, overlapped);
        });
    int moves = 0;
    const auto replacements = REDIRECT(MoveFileExW, [&](auto original, auto... arguments) -> BOOL {
        // The increment stands first in the condition, so it happens on each call, and the next
        // condition uses the number without raising it again. With step 2 and kReplaceFails, call
        // 1 passes, call 2 is refused below and call 3 passes.
        if (++moves == step && spoil == Spoil::kReplaceIsDenied) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        // The second error code is there because a writer may treat the two differently, retrying
        // after a denied access and giving up on others.
        if (moves == step && spoil == Spoil::kReplaceFails) {
            SetLastError(ERROR_DISK_FULL);
            return FALSE;
        }
        return original(arguments...);
    });
    writer.write();
}

// Takes the old content, an undisturbed run's step counts and the new content, then repeats the
// writer once for each way of spoiling and each step. With 3 writes and 1 move that makes 3 + 3 +
// 1 + 1 = 8 spoilt runs.
void ExpectOldOrNewWhole(const char* what, const Writer& writer) {
    writer.prepare();
    const Contents old = Read(writer.files);
    const auto [writes, moves] = CountSteps(writer);
    const Contents fresh = Read(writer.files);
    // Were both contents equal, or no write counted, the loops below would pass without having
    // tested anything. No moves at all is allowed and just leaves the last two rows without runs.
    ASSERT_NE(old, fresh) << what << ": the writer changed nothing";
    ASSERT_GT(writes, 0) << what;

    const struct {
        Spoil spoil;
        const char* how;
        int steps;
    } spoils[] = {{Spoil::kWriteFails, "write fails", writes},
                  {Spoil::kWriteIsCut, "write is cut short", writes},
                  {Spoil::kReplaceIsDenied, "replacement is denied", moves},
                  {Spoil::kReplaceFails, "replacement fails", moves}};
    for (const auto& spoil : spoils) {
        for (int step = 1; step <= spoil.steps; ++step) {
            // Each run starts from the old content again; otherwise new content left by the run
            // before would hide a writer that changed nothing or did damage.
            writer.prepare();
            RunSpoilt(writer, spoil.spoil, step);
            const Contents now = Read(writer.files);
            for (size_t i = 0; i < now.size(); ++i) {
                // Each file is judged by itself: of a writer's two files, one may be old and the
                // other new.
                EXPECT_TRUE(now[i] == old[i] || now[i] == fresh[i])
                    << what << ": " << harness::Utf8(writer.files[i]) << " is damaged when the " << spoil.how
                    << " at step " << step;
            }
            EXPECT_TRUE(TemporaryFilesBeside(writer.files).empty())
                << what << ": a temporary file is left when the " << spoil.how << " at step " << step;
        }
    }
}

TEST(CutWrites, TheStoreKeepsItsOldOrNewValues) {
    TRVS::CTRVSController store;
    ASSERT_EQ(store.Initialize(TRVS::StoreMode::kModule, nullptr, harness::PackageFolder() + L"\\kxtrvs01.dll"), S_OK);
    const std::wstring data = *GetShellFolder(CSIDL_COMMON_APPDATA) + L"\\KAVON\\PRINTER\\KXTRVS01.TRD";
    const auto quick = REDIRECT(Sleep, [](auto, DWORD) {});  // the store retries a refused file many times
    ExpectOldOrNewWhole("the store", {.prepare =
                                          [&] {
                                              // A failed write locks the store out for a while: not this test's.
                                              RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\KAVON\\PRINTER\\KXTRVS",
                                                                 L"DFOF");
                                              // Takes away what the run before wrote, `new`
                                              // included, so that the file made by the next line
                                              // holds the old value alone.
                                              DeleteFileW(data.c_str());
                                              ASSERT_TRUE(store.SetDwordValue(L"A", L"old", 7));
                                          },
                                      .write = [&] { store.SetStringValue(L"A\\B", L"new", L"a longer value"); },
                                      .files = {data}});
}

TEST(CutWrites, TheUserConfigurationKeepsItsOldOrNewElements) {
    using namespace test_model;
    TestModel model({.functions = List(9, {9, 11})});
    const std::wstring file = model.folder().PathOf(DriverFileId::kUcfbFile);
    // Saved with this element, the file is the old content; `write` then adds a second one to it.
    model->AddElement(9, 10000);
    ASSERT_EQ(model->SaveUserElements(UICore::kAllFunctions), S_OK);
    const auto old = ReadWholeFile(file);
    ASSERT_TRUE(old);
    ExpectOldOrNewWhole("the user configuration", {.prepare =
                                                       [&] {
                                                           // The file must be back before the reload, which
                                                           // drops the element that the last run added in
                                                           // memory. Without the reload the model would no
                                                           // longer start from the old state.
                                                           ASSERT_TRUE(ReplaceFileContents(file, *old));
                                                           model.Reload();
                                                       },
                                                   .write =
                                                       [&] {
                                                           model->AddElement(9, 10001);
                                                           model->SaveUserElements(UICore::kAllFunctions);
                                                       },
                                                   .files = {file}});
}

TEST(CutWrites, TheCacheIsWholeOrAbsent) {
    const TestPrinter printer;
    std::wstring name = printer.name();
    const auto query = [&] { DrvDeviceCapabilities(printer.handle(), name.data(), DC_PAPERS, nullptr, nullptr); };
    // Makes the caches, because the list below takes in only files that exist.
    query();
    std::vector<std::wstring> caches;
    {
        // The hub serves only to tell the paths and is gone at the end of this block, before the
        // caches are deleted and made again.
        DataMgr::CDataManagerInk hub({.printer = printer.handle()});
        auto* paths = hub.GetFilePathManager();
        ASSERT_TRUE(paths);
        for (const auto id : {DriverFileId::kCfgbFile, DriverFileId::kUstbFile}) {
            if (const auto path = paths->GetFilePath(id); path && PathExists(*path)) caches.push_back(*path);
        }
    }
    ASSERT_FALSE(caches.empty());
    ExpectOldOrNewWhole("the cache", {.prepare =
                                          [&] {
                                              // The old content here is no file at all. The query
                                              // writes a cache only when it finds none to use, so
                                              // without this a later run would have no step to
                                              // spoil.
                                              for (const auto& cache : caches) DeleteFileW(cache.c_str());
                                          },
                                      .write = query,
                                      .files = caches});
}

TEST(CutWrites, TheAdministratorsBackupKeepsItsOldOrNewContent) {
    const TestPrinter printer;
    // What the backup is made from; it stays the same through all runs, so the new content does
    // too.
    const std::string configuration(3000, 'c');
    ASSERT_EQ(SetPrinterDataBinary(printer.handle(), UICore::kAdminConfigurationValue,
                                   ViewOf(configuration.data(), configuration.size())),
              ERROR_SUCCESS);
    const auto path = DDI::AdminBackupPath(printer.dataFolder(), printer.name());
    ASSERT_TRUE(path);
    ExpectOldOrNewWhole("the backup", {.prepare =
                                           [&] {
                                               // The folder as the driver makes it: only the machine reads it.
                                               ASSERT_TRUE(CKXDirCtrl::CreateTree(printer.dataFolder() + L"\\"));
                                               ASSERT_TRUE(DDI::BackUpAdminConfiguration(printer.handle(), *path));
                                               // Puts other bytes over the backup just made, so
                                               // that old and new differ.
                                               harness::PutFile(*path, "an older backup");
                                           },
                                       .write = [&] { DDI::BackUpAdminConfiguration(printer.handle(), *path); },
                                       .files = {*path}});
}

TEST(CutWrites, ASavedModelKeepsItsOldOrNewFiles) {
    const TestPrinter printer;
    const harness::TempFolder source, target;
    KX_CFGX_HANDLE session = nullptr;
    ASSERT_EQ(DRIVER_EXPORT(printer, KX_CFGXInit)(&session, printer.iniPath().c_str(), source.path().c_str()),
              KX_CFGX_OK);
    const auto save = [&] { DRIVER_EXPORT(printer, KX_CFGXSave)(session, target.path().c_str()); };
    // A first save shows which files a model is saved as; their names are then taken from the
    // folder.
    save();
    std::vector<std::wstring> files;
    for (const auto& name : harness::FileNamesIn(target.path())) files.push_back(target / name);
    ASSERT_EQ(files.size(), 2u);
    ExpectOldOrNewWhole("the saved model", {.prepare =
                                                [&] {
                                                    // Any bytes that differ from the saved ones will do,
                                                    // as the save does not start from these files but
                                                    // from the session.
                                                    for (const auto& file : files) harness::PutFile(file, "older");
                                                },
                                            .write = save,
                                            .files = files});
    // The session is used by each `save`, so it ends only after the last run. A failed ASSERT
    // inside ExpectOldOrNewWhole returns from that function alone, and this line is still reached.
    DRIVER_EXPORT(printer, KX_CFGXExit)(session);
}

}  // namespace
