/*
 * Tests how a printer's status is obtained, either straight from the status library or from the
 * reply that the status monitor left in the registry. QueryStatus asks the library and keeps its
 * reply, from which the getters then read fields. UpdateStatus uses the stored reply if its flag
 * and time are good, and otherwise starts the monitor, which stores a reply later. Scripts set the
 * answers of library and monitor, and a redirected clock makes the age checks exact. A status
 * object works on the hub of its Printer, which therefore has to outlive it.
 */
#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <kxui/status_library.h>

#include "commuutil/printer/printer_status.h"
#include "datamgr/data_manager.h"
#include "harness/redirect.h"
#include "harness/stand_in_script.h"
#include "harness/test_printer.h"

namespace {

using CommuUtil::CBidiInk;
using CommuUtil::StatusField;
using CommuUtil::StatusFlag;
using testing::ElementsAre;
namespace script = harness::status_library;
namespace value = CommuUtil::monitor_value;

struct Printer {
    Printer() : hub({.printer = queue.handle()}) {}

    CBidiInk Status() { return CBidiInk(nullptr, &hub, queue.driverName().c_str(), queue.name().c_str()); }
    // Writes under the queue's own key, where the status object looks for the monitor's values, so
    // a test can play the monitor's part.
    void Store(const wchar_t* name, ByteView data) {
        hub.GetTRVSController()->SetPrinterBinaryValue({kPrinterKeyBase, queue.driverName(), queue.name()}, name, data);
    }

    // Must stay before the hub, which is constructed from this queue's handle and has to be
    // destroyed first.
    harness::TestPrinter queue;
    DataMgr::CDataManagerInk hub;
};

TEST(PrinterStatus, ComesFromTheLibrarysNewestEntry) {
    Printer printer;
    auto status = printer.Status();
    EXPECT_EQ(status.QueryStatus(), script::HealthyStatusReply().size());
    EXPECT_EQ(status.GetInkLevels(), (Bytes{80, 65, 50, 35}));
    EXPECT_TRUE(status.UsedNewerEntry());
    EXPECT_FALSE(status.GetStatusChannelFlag());
    // The prefix matches the older entry's name as well, so a single record shows that the older
    // one was not tried too.
    EXPECT_THAT(harness::RecordedCalls(L"PrGetPrinterStatus"),
                ElementsAre(L"PrGetPrinterStatus3 " + printer.queue.name()));
    // The library hands out the reply, and one query must give it back exactly once.
    EXPECT_THAT(harness::RecordedCalls(L"PrReleasePrinterStatus"), testing::SizeIs(1));
    EXPECT_EQ(status.CheckCurrentChannel(), PR_CHANNEL_REMOTE);

    // Until now the channel flag was false. A channel of 2 must both be reported as such and set
    // the flag.
    script::Script(script::kStatus, L"Channel", 2);
    EXPECT_GT(status.QueryStatus(), 0u);
    EXPECT_EQ(status.GetStatusChannel(), 2u);
    EXPECT_TRUE(status.GetStatusChannelFlag());
}

TEST(PrinterStatus, ComesFromTheOlderEntryOfAnOlderLibrary) {
    Printer printer;
    // Set before the status object is made, so that it works with the older library from the
    // start.
    script::Script(script::kMonitor, L"Library", L"kxstatus1.dll");
    auto status = printer.Status();
    EXPECT_EQ(status.QueryStatus(), script::HealthyStatusReply().size());
    EXPECT_FALSE(status.UsedNewerEntry());
    EXPECT_EQ(status.GetFieldByte(StatusField::kStatus), CommuUtil::kStatusIdle);
    EXPECT_THAT(harness::RecordedCalls(L"PrGetPrinterStatus"),
                ElementsAre(L"PrGetPrinterStatus " + printer.queue.name()));
    EXPECT_EQ(status.CheckCurrentChannel(), PR_CHANNEL_ERROR);  // the older library cannot tell
}

TEST(PrinterStatus, ASilentPrinterOrAMissingLibraryGivesNoReplyAndKeepsTheLastOne) {
    Printer printer;
    auto status = printer.Status();
    ASSERT_GT(status.QueryStatus(), 0u);
    // Both an empty answer and an error count as no reply. The ink levels of the first query must
    // survive them.
    for (const int result : {0, -1}) {
        script::Script(script::kStatus, L"Result", result);
        EXPECT_EQ(status.QueryStatus(), 0u) << result;
        EXPECT_EQ(status.GetInkLevels(), (Bytes{80, 65, 50, 35})) << result;
    }
    // The result is the length of the reply, and matches the five bytes scripted next.
    script::Script(script::kStatus, L"Result", 5);
    script::Script(script::kStatus, L"Reply", Bytes{'x', 0x0D, 0x0A, 0x40, 0x00});
    EXPECT_EQ(status.QueryStatus(), 5u);  // garbled, and so without any field
    // Unlike a missing reply, a garbled one replaces the last reply, so no flags are left to read.
    EXPECT_EQ(status.GetStatusFlags(), CommuUtil::kNoStatusFlags);

    script::Script(script::kMonitor, L"Library", L"missing.dll");
    auto withoutLibrary = printer.Status();
    EXPECT_EQ(withoutLibrary.QueryStatus(), 0u);
    EXPECT_EQ(withoutLibrary.CheckCurrentChannel(), PR_CHANNEL_ERROR);
    script::Script(script::kMonitor, L"Library", L"..\\kxstatus.dll");  // not in the driver's folder
    EXPECT_EQ(printer.Status().QueryStatus(), 0u);
    // The right library is named again, so the next failure is due to the absent monitor alone.
    script::Script(script::kMonitor, L"Library", L"kxstatus.dll");
    script::Script(script::kMonitor, L"Result", QSM_STATE_ABSENT);
    EXPECT_EQ(printer.Status().QueryStatus(), 0u);
    // One good query, two without a reply and the garbled one make four. The attempts with a
    // missing library, a path or no monitor never reached an entry.
    EXPECT_THAT(harness::RecordedCalls(L"PrGetPrinterStatus"), testing::SizeIs(4));
}

TEST(PrinterStatus, LoadsTheReplyThatTheMonitorStoredAndTellsWhetherItIsRecent) {
    Printer printer;
    auto status = printer.Status();
    // With nothing stored, all three questions must have a plain negative answer and not fail.
    EXPECT_FALSE(status.LoadStatusFromRegistry());
    EXPECT_EQ(status.GetQBFlag(), std::nullopt);
    EXPECT_FALSE(status.IsStoredStatusRecent(3));

    printer.Store(value::kStatus, script::HealthyStatusReply());
    printer.Store(value::kFlag, BytesOf(uint32_t{2}));
    ASSERT_TRUE(status.LoadStatusFromRegistry());
    EXPECT_EQ(status.GetInkLevels(), (Bytes{80, 65, 50, 35}));
    EXPECT_EQ(status.GetQBFlag(), StatusFlag::kFresh);
    // Two bytes are too short for the flag's four, and must not be read as the value 2 although
    // they begin with it.
    printer.Store(value::kFlag, Bytes{2, 0});
    EXPECT_EQ(status.GetQBFlag(), std::nullopt);

    SYSTEMTIME now{2026, 12, 2, 29, 11, 0, 0, 0};
    // The clock refers to the variable, so changing its hour and minute below moves the time that
    // the status object sees.
    const auto clock = REDIRECT(GetLocalTime, [&](auto, SYSTEMTIME* time) { *time = now; });
    // The limit of three minutes is exclusive: 10:58 is recent at 11:00, two minutes later, but
    // not at 11:01. A time in the future, 11:05 at 11:00, is not recent, nor is the same time a
    // day earlier. 9:59 at 11:00 is 61 minutes old, which comparing the minutes alone would miss.
    const struct {
        WORD day, hour, minute;  // stored
        WORD nowHour, nowMinute;
        bool recent;
    } cases[] = {
        {29, 10, 58, 11, 0, true}, {29, 10, 58, 11, 1, false}, {29, 11, 0, 11, 2, true},
        {29, 11, 5, 11, 0, false}, {28, 11, 0, 11, 0, false},  {29, 9, 59, 11, 0, false},
    };
    for (const auto& c : cases) {
        printer.Store(value::kTime, BytesOf(SYSTEMTIME{2026, 12, 2, c.day, c.hour, c.minute, 0, 0}));
        now.wHour = c.nowHour;
        now.wMinute = c.nowMinute;
        EXPECT_EQ(status.IsStoredStatusRecent(3), c.recent) << c.day << " " << c.hour << ":" << c.minute;
    }
    // One byte less than the 16 of a SYSTEMTIME, so no time may be read.
    printer.Store(value::kTime, Bytes(15));
    EXPECT_EQ(status.ReadStoredTime(), std::nullopt);
}

/// The status monitor's requests that were recorded, once `count` of them were or five seconds passed.
size_t AwaitRequests(size_t count) {
    // Gives up after 100 waits of 50 ms. The function returns the number found and not the one
    // wanted, so a request too many fails the caller's comparison.
    for (int wait = 0; wait < 100 && harness::RecordedCalls(L"kxstm.exe file /BSR").size() < count; ++wait) Sleep(50);
    Sleep(200);  // and no more follow
    return harness::RecordedCalls(L"kxstm.exe file /BSR").size();
}

TEST(PrinterStatus, UpdateLoadsAFreshStoredReplyAndOtherwiseAsksTheMonitor) {
    Printer printer;
    auto status = printer.Status();
    // Nothing stored: the monitor is asked, and stores its reply.
    EXPECT_EQ(status.UpdateStatus(), CommuUtil::StatusUpdate::kPending);
    ASSERT_EQ(AwaitRequests(1), 1u);
    EXPECT_THAT(harness::RecordedCalls(L"kxstm.exe file /BSR")[0],
                testing::StartsWith(L"kxstm.exe file /BSR /P \"" + printer.queue.name()));
    // The monitor stores its reply some time after its call was recorded, so the flag is polled
    // separately.
    for (int wait = 0; wait < 100 && status.GetQBFlag() != StatusFlag::kFresh; ++wait) Sleep(50);
    ASSERT_EQ(status.GetQBFlag(), StatusFlag::kFresh);
    EXPECT_EQ(status.UpdateStatus(), CommuUtil::StatusUpdate::kLoaded);
    EXPECT_EQ(status.GetInkLevels(), (Bytes{80, 65, 50, 35}));

    // From here on the monitor records requests but stores nothing. The flag then stays as
    // UpdateStatus left it and can be checked.
    harness::stand_in::Script(harness::stand_in::kStatusMonitor, L"Stores", 0);
    SYSTEMTIME now;
    GetLocalTime(&now);
    SYSTEMTIME yesterday = now;
    // Any other day of the month will do: the 15th becomes the 14th, and the 1st becomes the 2nd
    // because there is no day 0.
    yesterday.wDay = now.wDay == 1 ? 2 : now.wDay - 1;
    const struct {
        uint32_t flag;
        SYSTEMTIME stored;
        bool asks;
    } cases[] = {
        {0, now, false},       // a request is pending
        {1, now, true},        // there was no monitor then
        {2, yesterday, true},  // a reply, but not a recent one
    };
    // Counts the request made at the start. The three cases add two, for a total of 3.
    size_t requests = 1;
    for (const auto& c : cases) {
        printer.Store(value::kFlag, BytesOf(c.flag));
        printer.Store(value::kTime, BytesOf(c.stored));
        EXPECT_EQ(status.UpdateStatus(), CommuUtil::StatusUpdate::kPending) << c.flag;
        if (c.asks) ++requests;
        // A case that must not ask leaves the expected number unchanged, and the settling time in
        // AwaitRequests gives a wrong request the chance to show up.
        EXPECT_EQ(AwaitRequests(requests), requests) << c.flag;
        EXPECT_EQ(status.GetQBFlag(), StatusFlag::kRequested) << c.flag;
    }

    // Without a monitor nothing can be asked, and the flag says so.
    script::Script(script::kMonitor, L"Result", QSM_STATE_ABSENT);
    // A new object is used, made after the script has declared the monitor absent.
    auto withoutMonitor = printer.Status();
    EXPECT_FALSE(withoutMonitor.LaunchStatusMonitor());
    // The last case left the flag at kRequested, so the failed launch itself must have changed it.
    EXPECT_EQ(withoutMonitor.GetQBFlag(), StatusFlag::kNoMonitor);
    // Fails at once instead of reporting a pending reply that nobody would deliver.
    EXPECT_EQ(withoutMonitor.UpdateStatus(), CommuUtil::StatusUpdate::kFailed);
    EXPECT_EQ(AwaitRequests(requests), requests);
}

}  // namespace
