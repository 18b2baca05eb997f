#include <windows.h>
#include <gtest/gtest.h>

#include "harness/installed_queue.h"
#include "harness/sheets.h"
#include "harness/system_calls.h"
#include "platform/handles.h"

namespace {

// One opening of Printing Preferences has one locator, which reads each name of the INI data file once; the pages
// and the hub share one record of the status monitor, and the queue's and the driver's records.
TEST(SheetCalls, PrintingPreferencesReadsEachNameOnceAndSharesTheMonitorsRecord) {
    harness::InstalledQueue queue;
    const Unique<HHOOK, UnhookWindowsHookEx> hook(
        SetWindowsHookExW(WH_CBT, harness::CancelOnActivation, nullptr, GetCurrentThreadId()));
    ASSERT_TRUE(hook);
    harness::ShowPreferences(queue.printer.dll(), queue.printer.handle(), queue.printer.name());

    const harness::SystemCallCounter counter(queue.printer.iniPath());
    harness::ShowPreferences(queue.printer.dll(), queue.printer.handle(), queue.printer.name());
    const auto& tally = counter.tally();
    for (const auto& [value, count] : tally.iniReads) {
        // The language module reads the names of its resource modules itself, after the locator.
        const bool resources = value == L"CommonDrvInfo/UILResModule" || value == L"CommonDrvInfo/HelpResModule";
        EXPECT_EQ(count, resources ? 2 : 1) << testing::PrintToString(value);
    }
    EXPECT_EQ(tally.iniReads.count(L"CommonDrvInfo/STMModule32"), 1u);
    // Once for the hub's record of the monitor; the others are the calls that ask the library of the printer.
    EXPECT_EQ(tally.modules.at(L"kxstatus.dll"), 4);
    EXPECT_EQ(tally.queueRecordReads, 4);
    EXPECT_EQ(tally.driverRecordReads, 4);
}

}  // namespace
