/*
 * Drives CSTMCtrlInk, and the CSTMWrapper that the hub lends, against a test queue whose monitor
 * is scripted through the global gMonitor. A CSTMCtrlInk first takes the monitor's record in
 * LoadMonitorInfo; BuildCommand then turns a kind and an optional job into a program and its line,
 * and for some kinds puts the text into a command file that the line names after /FU. The tests
 * compare these lines and files, or put a REDIRECT in front of a Windows call to feed in bad names
 * and failures. The wrapper tests follow a status request as far as the bytes and flags stored for
 * the printer.
 */
#include "commuutil/stm_control.h"

#include "commuutil/stm_wrapper.h"
#include "harness/redirect.h"
#include "harness/stand_in_script.h"
#include "helper_queue.h"
#include "platform/files/io/file_reads.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"

namespace CommuUtil {
namespace {

using testing::IsEmpty;
using Monitor = HelperQueue;

/// The quoted path after " /FU ".
std::wstring CommandFile(const std::wstring& line) {
    // The 5 is the length of the searched text, so open is the first character of the path: in `
    // /FU "C:\a.tmp" /ZM` the search gives 1, open is 6 and the closing quote is found at 14,
    // which leaves 8 characters. The line must hold the switch, since npos + 5 would wrap round to
    // 4.
    const size_t open = line.find(L"/FU \"") + 5;
    return line.substr(open, line.find(L'"', open) - open);
}

// Takes the bytes as UTF-16 exactly as they lie in the file, so a byte order mark or a stored
// terminator would show up as a difference from the expected text. A missing file gives a text of
// its own, which makes the comparison fail with a readable message.
std::wstring FileText(const std::wstring& path) {
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return L"(no file)";
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes->data()), bytes->size() / sizeof(wchar_t));
}

// Runs through the kinds of command with the generation and job that shape them. The same kind can
// differ by generation: kShowPreferences has a second line "/E" in its file for generation 2 and
// lacks it for generation 1.
TEST_F(Monitor, BuildsEachKindsProgramLineAndFile) {
    const std::wstring p = Quoted(Name());
    const std::wstring key = Quoted(L"SOFTWARE\\KAVON\\PRINTER\\" + printer.driverName() + L"\\" + Name());
    // The lines expected for this job have no /JI stamp and say /KXM "1" where a meter is named;
    // the job that is really queued in the next test gets a stamp and "0".
    const MonitorJob gone{printer.handle(), 4711};
    const struct {
        MonitorCommand kind;
        DWORD generation;
        // Without a job the notices still have a file: kJobNotice ends after the line break that
        // follows /P, and kJobStartNotice goes on with /JI "1".
        std::optional<MonitorJob> job;
        const wchar_t* program;
        std::wstring line;      ///< with "@" for the quoted command file
        std::wstring fileText;  ///< empty for a kind without a file
    } cases[] = {
        {MonitorCommand::kIdentify, 2, {}, L"kxstmid.exe", L" /I:\"KAVON Status Monitor\"", L""},
        {MonitorCommand::kIdentifyQuietly, 2, {}, L"kxstmid.exe", L" /I:\"KAVON Status Monitor\" /NP", L""},
        {MonitorCommand::kStartWatching, 2, {}, L"kxstm.exe", L" /P " + p + L" /I", L""},
        {MonitorCommand::kStatusLibrary, 2, {}, L"kxportal.dll", L"", L""},
        {MonitorCommand::kJobLineWithMeter, 2, gone, L"kxstmsvc.exe", L" /MON /P " + p + L" /J \"4711\" /KXM \"1\"",
         L""},
        {MonitorCommand::kJobLine, 1, gone, L"kxstmsvc.exe", L" /MON /P " + p + L" /J \"4711\"", L""},
        {MonitorCommand::kShowStatus, 2, {}, L"kxstm.exe", L" /FU @", L"/P " + p},
        {MonitorCommand::kShowInkLevels, 2, {}, L"kxstm.exe", L" /FU @ /ZM", L"/P " + p},
        {MonitorCommand::kPopUpMode, 2, {}, L"kxstm.exe", L" /FU @ /PPMODE", L"/P " + p},
        {MonitorCommand::kShowPreferences, 2, {}, L"kxstmset.exe", L" /FU @", L"/P " + p + L"\r\n/E"},
        {MonitorCommand::kShowPreferences, 1, {}, L"kxstmset.exe", L" /FU @", L"/P " + p},
        {MonitorCommand::kStatusRequest, 2, {}, L"kxstm.exe", L" /FU @", L"/BSR /P " + p + L" /RP " + key},
        {MonitorCommand::kPeriodicStatusRequest,
         2,
         {},
         L"kxstm.exe",
         L" /FU @",
         L"/BSR \"180\" /P " + p + L" /RP " + key},
        {MonitorCommand::kJobNoticeWithMeter, 2, gone, L"kxstmsvc.exe", L" /MON /FU @",
         L"/P " + p + L"\r\n/J \"4711\"\r\n/KXM \"1\""},
        {MonitorCommand::kJobNotice, 1, {}, L"kxstmsvc.exe", L" /MON /FU @", L"/P " + p + L"\r\n"},
        {MonitorCommand::kJobStartNotice, 2, {}, L"kxstmsvc.exe", L" /MON /FU @", L"/P " + p + L"\r\n/JI \"1\""},
    };
    for (const auto& c : cases) {
        // Has to come before LoadMonitorInfo, which takes the generation from the script; a fresh
        // monitor for each row keeps nothing of the row before.
        gMonitor.generation = c.generation;
        CSTMCtrlInk monitor;
        ASSERT_TRUE(monitor.LoadMonitorInfo(printer.handle()));
        EXPECT_EQ(monitor.GetMonitorType(),
                  c.generation == 1 ? MonitorType::kFirstGeneration : MonitorType::kSecondGeneration);
        const auto command = monitor.BuildCommand(c.kind, c.job);
        ASSERT_TRUE(command) << static_cast<int>(c.kind);
        EXPECT_EQ(command->program, Program(c.program)) << static_cast<int>(c.kind);
        std::wstring expected = c.line;
        // The name of the command file is known only once the command is built, so it is read from
        // the built line and put in place of the "@". For ` /FU @ /ZM` the "@" is at 5, and what
        // stands before and after the quoted path is still compared in full.
        if (const size_t at = expected.find(L'@'); at != std::wstring::npos) {
            const std::wstring file = CommandFile(command->commandLine);
            EXPECT_EQ(FileText(file), c.fileText) << static_cast<int>(c.kind);
            expected.replace(at, 1, Quoted(file));
            // BuildCommand leaves the file behind for the program that would read it. Nothing is
            // started here, so the test has to remove it.
            DeleteFileW(file.c_str());
        }
        EXPECT_EQ(command->commandLine, expected) << static_cast<int>(c.kind);
    }
}

TEST_F(Monitor, StampsTheNoticeOfAJobThatIsThere) {
    // The job must stay in the queue until BuildCommand has looked it up, so this object lives to
    // the end of the test. The command is given the job's own handle, not the printer's.
    const QueuedJob queued(printer, hub, std::nullopt);
    const DWORD job = queued.id();
    CSTMCtrlInk monitor;
    ASSERT_TRUE(monitor.LoadMonitorInfo(printer.handle()));
    const auto command = monitor.BuildCommand(MonitorCommand::kJobLine, MonitorJob{queued.handle(), job});
    ASSERT_TRUE(command);
    const std::wstring& line = command->commandLine;
    // The stamp's value differs from run to run, so only its presence is checked. Everything
    // before it is fixed and is compared exactly below.
    const size_t stamp = line.find(L" /JI \"");
    ASSERT_NE(stamp, std::wstring::npos) << harness::Utf8(line);
    EXPECT_EQ(line.substr(0, stamp),
              L" /MON /P " + Quoted(Name()) + L" /J " + Quoted(std::to_wstring(job)) + L" /KXM \"0\"");
}

// Each row spoils one thing in an otherwise good script. The load must then fail and leave nothing
// usable: no record, no command and no library path. Only the type still tells the reasons apart.
TEST_F(Monitor, RefusesARecordThatItCannotTrust) {
    const struct {
        const char* what;
        void (*spoil)(MonitorScript&);
        MonitorType type;
    } cases[] = {
        {"a text outside the block", [](MonitorScript& m) { m.textOutsideBlock = true; }, MonitorType::kNone},
        {"a text without its end", [](MonitorScript& m) { m.unterminated = true; }, MonitorType::kNone},
        {"installed, but less than a record", [](MonitorScript& m) { m.cutRecord = true; }, MonitorType::kNone},
        {"another monitor", [](MonitorScript& m) { m.result = QSM_STATE_OTHER_MONITOR; }, MonitorType::kOther},
        {"an error", [](MonitorScript& m) { m.result = QSM_STATE_ERROR; }, MonitorType::kUnknown},
        {"a state of its own, first generation",
         [](MonitorScript& m) {
             // With result 7 the load fails as in the other rows, yet the type still follows the
             // generation. A type of kFirstGeneration or kSecondGeneration is therefore no proof
             // that a record was loaded.
             m.result = 7;
             m.generation = 1;
         },
         MonitorType::kFirstGeneration},
        {"a state of its own, second generation", [](MonitorScript& m) { m.result = 7; },
         MonitorType::kSecondGeneration},
    };
    for (const auto& c : cases) {
        // Undoes the previous row. Without this the generation 1 set in the sixth row would still
        // be there in the seventh, which expects the second generation.
        gMonitor = {};
        c.spoil(gMonitor);
        CSTMCtrlInk monitor;
        EXPECT_FALSE(monitor.LoadMonitorInfo(printer.handle())) << c.what;
        EXPECT_EQ(monitor.GetMonitorType(), c.type) << c.what;
        EXPECT_EQ(monitor.GetMonitorInfo(), nullptr) << c.what;
        EXPECT_FALSE(monitor.BuildCommand(MonitorCommand::kStartWatching)) << c.what;
        EXPECT_EQ(monitor.GetStatusLibraryPath(), std::nullopt) << c.what;
    }
}

TEST_F(Monitor, StartsNothingThatANameCouldExtend) {
    // Captured by reference, and the patched PRINTER_INFO_2W points straight into its buffer, so
    // it must outlive the redirect and may change only between calls.
    std::wstring shownName;
    const auto rename =
        REDIRECT(GetPrinterW, [&](auto original, HANDLE handle, DWORD level, BYTE* buffer, DWORD size, DWORD* needed) {
            const BOOL done = original(handle, level, buffer, size, needed);
            // A call that only asks for the size returns FALSE and has no structure to patch,
            // hence the test of done. An empty shownName lets the queue's real name through.
            if (done && level == 2 && !shownName.empty()) {
                reinterpret_cast<PRINTER_INFO_2W*>(buffer)->pPrinterName = shownName.data();
            }
            return done;
        });
    // A quote would end the argument early: `/P "Queue" /X"` hands the program a switch of the
    // name's choosing. A line break would do the same in a command file, where lines separate the
    // switches.
    for (const wchar_t* name : {L"Queue\" /X", L"Queue\r\n/X", L"Queue\n"}) {
        shownName = name;
        CSTMCtrlInk monitor;
        ASSERT_TRUE(monitor.LoadMonitorInfo(printer.handle()));
        EXPECT_FALSE(monitor.BuildCommand(MonitorCommand::kStartWatching));
        EXPECT_FALSE(monitor.StartMonitor(MonitorCommand::kShowStatus));
    }
    // No forbidden character this time; the length alone must lead to a refusal, not to a line cut
    // short.
    shownName = std::wstring(400, L'Q');
    CSTMCtrlInk monitor;
    ASSERT_TRUE(monitor.LoadMonitorInfo(printer.handle()));
    EXPECT_FALSE(monitor.BuildCommand(MonitorCommand::kStartWatching)) << "the line does not fit";
    // shownName still holds the 400 letters, but the line of kIdentify carries no printer name, so
    // the refusal below comes from the identity. The second load is needed because the text is
    // taken from the script at that point.
    gMonitor.identity = L"Monitor\" /X";
    ASSERT_TRUE(monitor.LoadMonitorInfo(printer.handle()));
    EXPECT_FALSE(monitor.BuildCommand(MonitorCommand::kIdentify)) << "nor may the monitor's own text";
    // Gives a program that was started by mistake time to record its call; checked at once, the
    // list could be empty merely because it was too early.
    Sleep(200);
    EXPECT_THAT(harness::RecordedCalls(L"kxstm"), IsEmpty());
}

TEST_F(Monitor, DeletesACommandFileWhoseTextWouldBeCut) {
    // For kShowStatus the text is "/P " and the quoted name, 3 + 152 = 155 characters.
    // kStatusRequest adds "/BSR " and the printer's registry key to that, which takes it over the
    // limit.
    std::wstring shownName = std::wstring(150, L'Q');
    const auto rename =
        REDIRECT(GetPrinterW, [&](auto original, HANDLE handle, DWORD level, BYTE* buffer, DWORD size, DWORD* needed) {
            const BOOL done = original(handle, level, buffer, size, needed);
            if (done && level == 2) reinterpret_cast<PRINTER_INFO_2W*>(buffer)->pPrinterName = shownName.data();
            return done;
        });
    std::vector<std::wstring> files;
    const auto named = REDIRECT(
        GetTempFileNameW, [&](auto original, const wchar_t* folder, const wchar_t* prefix, UINT unique, wchar_t* name) {
            // The original runs first because it is what writes the path into name.
            const UINT result = original(folder, prefix, unique, name);
            files.push_back(name);
            return result;
        });
    CSTMCtrlInk monitor;
    ASSERT_TRUE(monitor.LoadMonitorInfo(printer.handle()));
    EXPECT_TRUE(monitor.BuildCommand(MonitorCommand::kShowStatus)) << "its text fits";
    EXPECT_FALSE(monitor.BuildCommand(MonitorCommand::kStatusRequest)) << "the printer's key makes it too long";
    // Two names show that the refused build had already asked for its file, so the file's absence
    // below means that it was removed again. The check also guards the two index accesses that
    // follow.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(PathExists(files[0])) << "the monitor keeps the files that it is given";
    EXPECT_FALSE(PathExists(files[1]));
    DeleteFileW(files[0].c_str());
}

TEST_F(Monitor, ReadsThePrintersUsageFromTheStatusLibrary) {
    CSTMCtrlInk monitor;
    EXPECT_EQ(monitor.GetPrinterUsage(Name()), std::nullopt) << "nothing loaded";
    ASSERT_TRUE(monitor.LoadMonitorInfo(printer.handle()));
    EXPECT_EQ(monitor.GetPrinterUsage(Name()), 1234u);
    // The same loaded monitor answered a moment ago, so the export must be looked up again for
    // each call and not be remembered from the first.
    gHiddenExports = {"PrGetPrinterUsage"};
    EXPECT_EQ(monitor.GetPrinterUsage(Name()), std::nullopt);
}

TEST_F(Monitor, AsksTheStatusLibraryForTheWebPortal) {
    CSTMCtrlInk monitor;
    ASSERT_TRUE(monitor.LoadMonitorInfo(printer.handle()));
    EXPECT_TRUE(monitor.OffersWebPortUrls());
    EXPECT_EQ(monitor.GetWebPortUrl(2, 1), L"https://kavon.example/" + Name() + L"/2/1");
    // Only this one export is hidden, and that alone withdraws both the offer and the URL.
    gHiddenExports = {"PrWebPortUrlFreeForDriver"};
    EXPECT_FALSE(monitor.OffersWebPortUrls());
    EXPECT_EQ(monitor.GetWebPortUrl(2, 1), std::nullopt);
}

TEST_F(Monitor, SynchronisesTheSwitchWithItsDefaults) {
    const auto read = [&] {
        return std::pair(GetSTMSettingPrinterData(printer.handle()), GetDefSTMPrinterData(printer.handle()));
    };
    ASSERT_TRUE(hub.GetUICore());
    EXPECT_EQ(DefaultSTMSetting(*hub.GetUICore()), kMonitorOn) << "the sample's monitor is on by default";
    CSTMCtrlInk monitor;
    // The caller's default wins over the model's, which is on, and it is written to both values.
    // Off is stored as 1 and on as 0, the opposite of a plain flag.
    auto state = monitor.SyncSTMSetting(printer.handle(), kMonitorOff);
    EXPECT_EQ(state.value, kMonitorOff) << "the caller's default";
    EXPECT_FALSE(state.locked);
    EXPECT_EQ(read(), std::pair(std::optional<uint32_t>(1), std::optional<uint32_t>(1)));

    ASSERT_EQ(SetPrinterDataDword(printer.handle(), L"STMSetting", 0), ERROR_SUCCESS);
    state = monitor.SyncSTMSetting(printer.handle(), kMonitorOff);
    EXPECT_EQ(state.value, kMonitorOn) << "the stored value";
    EXPECT_EQ(read(), std::pair(std::optional<uint32_t>(0), std::optional<uint32_t>(1))) << "Def_STM keeps the first";

    // A value stored for the printer goes before the one in the driver's key, so it has to be
    // removed before the 2 written below can count. Def_STM, 1 until now, then becomes 2 as well,
    // because the setting is seeded afresh.
    ASSERT_EQ(DeletePrinterDataW(printer.handle(), const_cast<wchar_t*>(L"STMSetting")), ERROR_SUCCESS);
    CKXRegCtrl key;
    ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, DriverKeyPath(printer.driverName())));
    ASSERT_TRUE(key.SetDword(L"STMSetting", 2));
    state = monitor.SyncSTMSetting(printer.handle(), kMonitorOff);
    EXPECT_EQ(state.value, 2u) << "the installer's value";
    EXPECT_EQ(read(), std::pair(std::optional<uint32_t>(2), std::optional<uint32_t>(2)));
}

TEST_F(Monitor, AStatusRequestStartsOnTheCallersThreadAndTellsWhetherItStarted) {
    bool refuse = false;
    std::vector<DWORD> threads;
    // Notes the thread of each attempt, refused ones included. Two entries for two calls therefore
    // also show that a failed start is not tried again.
    const auto start = REDIRECT(CreateProcessW, [&](auto original, auto... arguments) {
        threads.push_back(GetCurrentThreadId());
        return refuse ? FALSE : original(arguments...);
    });
    ASSERT_TRUE(hub.GetSTMWrapper());
    CSTMWrapper& lent = *hub.GetSTMWrapper();
    EXPECT_TRUE(lent.StartMonitor());
    refuse = true;
    EXPECT_FALSE(lent.StartMonitor()) << "a monitor that did not start";
    EXPECT_THAT(threads, testing::ElementsAre(GetCurrentThreadId(), GetCurrentThreadId()));
    AwaitCalls(L"kxstm.exe file ");
}

TEST_F(Monitor, AnswersAStatusRequestThroughTheStore) {
    // Must be in place before the monitor is started. These are the same fifteen bytes as in
    // expected below.
    harness::stand_in::Script(harness::stand_in::kStatusMonitor, L"Reply", L"4042444320535432 0D0A 0500 010104");
    ASSERT_TRUE(hub.GetSTMWrapper());
    CSTMWrapper& lent = *hub.GetSTMWrapper();
    EXPECT_TRUE(lent.IsMonitorAvailable());
    // Sets a known state first, so that the kReady seen later can only come from the reply.
    ASSERT_TRUE(lent.SetQBFlag(StatusState::kPending));
    EXPECT_EQ(lent.GetQBFlag(), StatusState::kPending);

    ASSERT_TRUE(lent.StartMonitor());
    const auto calls = AwaitCalls(L"kxstm.exe file ");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_THAT(calls[0], testing::StartsWith(L"kxstm.exe file /BSR \"180\" /P \"" + Name()));
    // Waits at most 100 times 50 ms, five seconds. The loop also ends when the time is up, which
    // is why the flag is checked once more after it.
    for (int wait = 0; wait < 100 && lent.GetQBFlag() != StatusState::kReady; ++wait) Sleep(50);
    EXPECT_EQ(lent.GetQBFlag(), StatusState::kReady);
    const Bytes expected{'@', 'B', 'D', 'C', ' ', 'S', 'T', '2', 0x0D, 0x0A, 0x05, 0x00, 0x01, 0x01, 0x04};
    EXPECT_EQ(lent.LoadStoredStatus(), expected);
    const auto time =
        hub.GetTRVSController()->QueryPrinterBinaryValue({kPrinterKeyBase, printer.driverName(), Name()}, L"QB_TIME");
    EXPECT_EQ(time.value_or(Bytes{}).size(), sizeof(SYSTEMTIME));
}

TEST_F(Monitor, WrapperMapsTheStoredFlag) {
    CSTMWrapper& wrapper = *hub.GetSTMWrapper();
    const struct {
        StatusState set;
        // The number kept in QB_FLAG, as the four bytes of a uint32_t: pending is 0, unavailable 1
        // and ready 2. It is read past the wrapper, so a mapping that is wrong in the same way in
        // both directions would still be noticed.
        uint32_t stored;
        StatusState read;
    } cases[] = {
        {StatusState::kPending, 0, StatusState::kPending},
        {StatusState::kReady, 2, StatusState::kReady},
        {StatusState::kUnavailable, 1, StatusState::kUnavailable},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(wrapper.SetQBFlag(c.set));
        const auto stored = hub.GetTRVSController()->QueryPrinterBinaryValue(
            {kPrinterKeyBase, printer.driverName(), Name()}, L"QB_FLAG");
        EXPECT_EQ(stored, Bytes(BytesOf(c.stored).begin(), BytesOf(c.stored).end()));
        EXPECT_EQ(wrapper.GetQBFlag(), c.read);
    }
    gMonitor.result = QSM_STATE_ABSENT;
    EXPECT_FALSE(wrapper.IsMonitorAvailable());
    EXPECT_EQ(wrapper.GetQBFlag(), StatusState::kUnavailable) << "without a monitor";
}

}  // namespace
}  // namespace CommuUtil
