/*
 * Checks what the launchers start by comparing the command lines that the helper programs record.
 * A test opens the queue, mostly through a QueuedJob whose DEVMODE carries the settings,
 * initialises a launcher with that handle and a hub, and asks it for one kind of launch after
 * another. The return value tells whether the launch was accepted, the recorded line what was
 * started. The programs run on their own, so records are awaited, and a direct read is made only
 * where an earlier wait or the launcher itself guarantees that they are there.
 */
#include "commuutil/programs/ext_module_ctrl.h"

#include "commuutil/programs/process.h"

#include "datamgr/conv_dev.h"
#include "datamgr/data_manager.h"
#include "helper_queue.h"
#include "platform/system/driver_keys.h"
#include "platform/system/registry.h"
#include "uicore/ids.h"

namespace CommuUtil {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Launcher = HelperQueue;

/// A hub of its own for the launcher, as the driver's launchers have.
std::unique_ptr<IPrinterContext> HubFor(HANDLE printer) {
    // The new hub is given nothing but the handle. Job settings made on the fixture's hub
    // therefore reach it only through the DEVMODE with which QueuedJob opened that handle.
    return std::make_unique<DataMgr::CDataManagerInk>(DataMgr::HubOptions{.printer = printer});
}

TEST_F(Launcher, StartsWhatTheJobAsksFor) {
    // Kept outside the block because the expected preview line contains the job's number after the
    // job is gone.
    DWORD id = 0;
    {
        // The block ends the document, closes the handle and then gives up the job turn, in that
        // order, before the waits below. Other test programs are not held up for the ten seconds
        // that a wait may take.
        const QueuedJob job(printer, hub, {{{fid::kPrintPreview, 1}, {fid::kJobCombining, 1}}});
        id = job.id();
        CExtModuleCtrlInk launcher;
        ASSERT_TRUE(launcher.Init(HubFor(job.handle()), job.id()));
        EXPECT_TRUE(launcher.Launch(LaunchKind::kPreview));
        EXPECT_TRUE(launcher.Launch(LaunchKind::kJobCombining));
        EXPECT_FALSE(launcher.Launch(LaunchKind::kJobNotices)) << "a job that is to be combined has no notices";
    }
    // The job's number follows the letters without a space: job 7 gives "...LJBN7," and then the
    // ini path and the queue's name.
    EXPECT_THAT(AwaitCalls(L"kxpreview.exe"), ElementsAre(L"kxpreview.exe  OCBBSTARGYWHLJBN" + std::to_wstring(id) +
                                                          L"," + printer.iniPath() + L"," + Name() + L",2,1,1033"));
    EXPECT_THAT(AwaitCalls(L"kxstacker.exe"), ElementsAre(L"kxstacker.exe  " + Quoted(Name())));
}

TEST_F(Launcher, HeedsTheSwitchThatTurnsPreviewsOff) {
    // Stored under the driver's and the queue's name before any launcher is set up, so that the
    // launcher's own hub finds it too.
    ASSERT_TRUE(hub.GetTRVSController()->SetPrinterDwordValue({kPrinterKeyBase, printer.driverName(), Name()},
                                                              L"PRINTPREVIEWOFF", 1));
    {
        // The job asks for both a preview and combining, so the refusals below can only come from
        // the switch.
        const QueuedJob job(printer, hub, {{{fid::kPrintPreview, 1}, {fid::kJobCombining, 1}}});
        CExtModuleCtrlInk launcher;
        ASSERT_TRUE(launcher.Init(HubFor(job.handle()), job.id()));
        EXPECT_FALSE(launcher.Launch(LaunchKind::kPreview));
        EXPECT_FALSE(launcher.Launch(LaunchKind::kJobCombiningAlways));
    }

    CExtModuleCtrlInk withoutJob;
    ASSERT_TRUE(withoutJob.Init(HubFor(printer.handle())));
    EXPECT_TRUE(withoutJob.Launch(LaunchKind::kJobCombiningAlways)) << "without a job the switch does not count";
    // Exactly one record is expected. It belongs to the launcher without a job, as the launch that
    // was refused inside the block must leave none.
    EXPECT_THAT(AwaitCalls(L"kxstacker.exe"), ElementsAre(L"kxstacker.exe  " + Quoted(Name())));
    EXPECT_THAT(harness::RecordedCalls(L"kxpreview.exe"), IsEmpty());
}

TEST_F(Launcher, NotifiesTheMonitorOfAJob) {
    using Settings = std::optional<std::vector<std::pair<uint32_t, int32_t>>>;
    // Both cases must end in a notice to the monitor. They differ in the digit after /KXM, which
    // is 1 only if the meter was read from the job's settings.
    const struct {
        const char* what;
        Settings settings;
        const wchar_t* meter;
    } cases[] = {
        {"a progress meter", Settings{{{fid::kProgressMeter, 1}}}, L"\"1\"/JI \""},
        {"settings that cannot be read", std::nullopt, L"\"0\"/JI \""},
    };
    for (const auto& c : cases) {
        DWORD id = 0;
        {
            // With std::nullopt the job's dmDriverExtra becomes 0, which leaves the launcher a
            // DEVMODE without the driver's part.
            const QueuedJob job(printer, hub, c.settings);
            id = job.id();
            CExtModuleCtrlInk launcher;
            ASSERT_TRUE(launcher.Init(HubFor(job.handle()), job.id()));
            // Neither case asks for a preview or for combining, and the two refusals must not keep
            // the notice from being sent.
            EXPECT_FALSE(launcher.Launch(LaunchKind::kPreview)) << c.what;
            EXPECT_FALSE(launcher.Launch(LaunchKind::kJobCombining)) << c.what;
            EXPECT_TRUE(launcher.Launch(LaunchKind::kJobNotices)) << c.what;
        }
        // The prefix includes "file", so only calls that hand over a request file are counted.
        const auto files = AwaitCalls(L"kxstmsvc.exe file ");
        ASSERT_EQ(files.size(), 1u) << c.what;
        // Only the start of the file is compared. The expected text stops at the quote that opens
        // the value of /JI.
        EXPECT_THAT(files[0], testing::StartsWith(L"kxstmsvc.exe file /P " + Quoted(Name()) + L"\r\n/J " +
                                                  Quoted(std::to_wstring(id)) + L"\r\n/KXM " + c.meter))
            << c.what;
        // Without this the second pass would find the first job's record at once, and the count of
        // one would fail as soon as its own arrived.
        ASSERT_TRUE(harness::ClearRecordedCalls());
    }
}

TEST_F(Launcher, AsksTheMonitorForTheStatus) {
    CExtModuleCtrlInk launcher;
    ASSERT_TRUE(launcher.Init(HubFor(printer.handle())));
    EXPECT_EQ(launcher.IsLaunchAvailable(LaunchKind::kStatusRequest), LaunchAvailability::kAvailable);
    EXPECT_EQ(launcher.IsLaunchAvailable(LaunchKind::kPreview), LaunchAvailability::kUnknown);
    EXPECT_TRUE(launcher.Launch(LaunchKind::kMonitorPopUp));
    // One pop-up request leads to two runs of the program, first with /PPMODE and then with a file
    // that names the queue. The wait is for both.
    const auto calls = AwaitCalls(L"kxstm.exe", 2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_THAT(calls[0], testing::EndsWith(L" /PPMODE"));
    EXPECT_EQ(calls[1], L"kxstm.exe file /P " + Quoted(Name()));

    // The same launcher must now answer differently, which shows that the monitor's state is asked
    // for again and not remembered from Init.
    gMonitor.result = QSM_STATE_ABSENT;
    EXPECT_EQ(launcher.IsLaunchAvailable(LaunchKind::kStatusRequest), LaunchAvailability::kUnavailable);
    EXPECT_FALSE(launcher.Launch(LaunchKind::kStatusRequest));
}

TEST_F(Launcher, RegistersTheTaskSchedulerAndWaitsForItsRemoval) {
    CKXRegCtrl key;
    ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, DriverKeyPath(printer.driverName())));
    // A value of 0 is tried as well as 1, because the entry has to disappear in both cases and not
    // only when it is set.
    for (const DWORD delay : {1, 0}) {
        ASSERT_TRUE(key.SetDword(L"DelayPopup", delay));
        CExtModuleCtrlInk launcher;
        ASSERT_TRUE(launcher.Init(HubFor(printer.handle())));
        EXPECT_TRUE(launcher.RunTaskCore(TaskCoreMode::kRegister));
        EXPECT_EQ(key.QueryDword(L"DelayPopup"), std::nullopt) << "deleted whatever its value";
    }
    // Registration does not wait for the program, so the two runs may record in either order. Just
    // one of the lines carries /DFT.
    EXPECT_THAT(AwaitCalls(L"kxtask.exe", 2),
                testing::UnorderedElementsAre(L"kxtask.exe  /REG:" + Quoted(Name()) + L" /DFT",
                                              L"kxtask.exe  /REG:" + Quoted(Name())));

    CExtModuleCtrlInk launcher;
    ASSERT_TRUE(launcher.Init(HubFor(printer.handle())));
    EXPECT_TRUE(launcher.RunTaskCore(TaskCoreMode::kRemove));
    // Read without waiting on purpose: a removal that returned before its program had finished
    // could leave this list empty.
    EXPECT_THAT(harness::RecordedCalls(L"kxtask.exe  /DEL:"), ElementsAre(L"kxtask.exe  /DEL:" + Quoted(Name())))
        << "recorded before the call returned";
}

TEST_F(Launcher, OpensTheDeviceOperationProgram) {
    CExtModuleCtrlCommon launcher;
    // This launcher borrows the fixture's hub instead of owning one, so the hub has to outlive it.
    ASSERT_TRUE(launcher.Init(printer.handle(), kNoJob, &hub));
    EXPECT_TRUE(launcher.Launch(LaunchKind::kDeviceOperationOff));
    const auto calls = AwaitCalls(L"kxdevop.exe");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_THAT(calls[0], testing::EndsWith(L" /L:0x409 /F:" + Quoted(Name()) + L" /D:0"));
}

TEST_F(Launcher, StartsExactlyTheNamedProgram) {
    const std::wstring program = Program(L"kxpreview.exe");
    EXPECT_FALSE(LaunchProcess({L"", L" /X"}));
    EXPECT_FALSE(LaunchProcess({program, std::wstring(400, L'x')})) << "the line does not fit";
    // Without the application's path the system would take "C:\Program" for the program.
    const auto started = REDIRECT(CreateProcessW, [](auto original, const wchar_t* application, auto... rest) {
        // The check sits in front of the real CreateProcessW, which still runs, so the program
        // starts and records its call.
        EXPECT_NE(application, nullptr);
        return original(application, rest...);
    });
    // Waits up to ten seconds for the program to end, which lets the next line read the records
    // directly. The single record also shows that the overlong line above started nothing.
    EXPECT_TRUE(LaunchProcess({program, L"/A"}, {.waitMs = 10'000}));
    EXPECT_THAT(harness::RecordedCalls(L"kxpreview.exe"), ElementsAre(L"kxpreview.exe  /A"));
}

}  // namespace
}  // namespace CommuUtil
