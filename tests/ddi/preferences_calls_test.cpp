#include <gtest/gtest.h>

#include "harness/sheets.h"
#include "harness/system_calls.h"
#include "harness/test_printer.h"

namespace {

// The opening's call and each window message of its pages read the store once, and once more after a change that
// they make themselves: the initialising call, and the main page's first message, which records the printer's status
// and then reads again.
TEST(PreferencesCalls, OneOpeningReadsTheStoreOnceForTheCallAndEachMessage) {
    const harness::TestPrinter printer;
    harness::Preferences(printer).Cancel();

    const harness::SystemCallCounter counter(printer.iniPath());
    harness::Preferences(printer).Cancel();
    EXPECT_LE(counter.tally().storeOpens, 4);
}

}  // namespace
