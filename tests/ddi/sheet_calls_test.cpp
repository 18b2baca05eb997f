#include <gtest/gtest.h>

#include "harness/installed_queue.h"
#include "harness/sheets.h"
#include "harness/system_calls.h"

namespace {

// One opening of Printing Preferences has one locator, which reads each name of the INI data file once; what one call
// of the sheet asks of the status monitor is answered from one record, and the hub lends the queue's and the driver's
// records.
TEST(SheetCalls, PrintingPreferencesReadsEachNameOnceAndAsksTheMonitorOnceACall) {
    harness::InstalledQueue queue;
    harness::Preferences(queue.printer).Cancel();

    const harness::SystemCallCounter counter(queue.printer.iniPath());
    harness::Preferences(queue.printer).Cancel();
    const auto& tally = counter.tally();
    for (const auto& [value, count] : tally.iniReads) {
        // The language module reads the names of its resource modules itself, after the locator.
        const bool resources = value == L"CommonDrvInfo/UILResModule" || value == L"CommonDrvInfo/HelpResModule";
        EXPECT_EQ(count, resources ? 2 : 1) << testing::PrintToString(value);
    }
    EXPECT_EQ(tally.iniReads.count(L"CommonDrvInfo/STMModule32"), 1u);
    // The askers of one call, such as one page's initialisation with its controls, share one record of the monitor.
    EXPECT_EQ(tally.modules.at(L"kxstatus.dll"), 7);
    // Each record is read once, by the hub, with a call for its size: the status monitor's switch takes its names.
    EXPECT_EQ(tally.queueRecordReads, 2);
    EXPECT_EQ(tally.driverRecordReads, 2);
}

// The rights checks of what the sheet opens judge each object by its attributes and names alone, and its controls are
// checked, enabled and disabled only where they do not already stand so.
TEST(SheetCalls, PrintingPreferencesAsksNoVolumeAndSetsNoControlAsItStands) {
    harness::InstalledQueue queue;
    harness::Preferences(queue.printer).Cancel();

    const harness::SystemCallCounter counter(queue.printer.iniPath());
    harness::Preferences(queue.printer).Cancel();
    EXPECT_EQ(counter.tally().fileRecords, 0);
    EXPECT_EQ(counter.tally().unchangedChecks, 0);
    EXPECT_EQ(counter.tally().unchangedEnablings, 0);
}

}  // namespace
