#include <gmock/gmock.h>

#include "harness/call_log.h"
#include "platform/store/stored_values.h"
#include "sample_queue.h"

namespace DataMgr {
namespace {

using Hub = SampleQueue;

TEST_F(Hub, KeepsTheDuplexUnitOfAModelWhoseUnitIsOptional) {
    // The sample's unit is optional and installed, and its printer cannot tell.
    ASSERT_TRUE(hub.UpdateDuplexInfo());
    EXPECT_EQ(store().QueryPrinterDwordValue(QueueKey(), stored_value::kDuplexInfo), 1u);
    store().SetPrinterDwordValue(QueueKey(), stored_value::kDuplexInfo, 0);
    ASSERT_TRUE(hub.UpdateDuplexInfo());
    EXPECT_EQ(store().QueryPrinterDwordValue(QueueKey(), stored_value::kDuplexInfo), 0u) << "a stored value stays";
}

TEST_F(Hub, TellsWhetherThePrintersRegionIsListedWithoutAskingIt) {
    // A hub reads each INI value once, as a call of the driver does: one that follows a change is a new one.
    const auto afterChange = [&](const wchar_t* region) {
        printer.SetIni(L"Region Setting", L"AOWSF", region);
        hub.Initialize({.printer = printer.handle()});
    };
    EXPECT_EQ(hub.IsBidiValueListed(), std::nullopt) << "no region: no list";
    afterChange(L"A,W");
    EXPECT_EQ(hub.IsBidiValueListed(), std::nullopt) << "no cached device ID";
    EXPECT_THAT(harness::RecordedCalls(L"PrGetDeviceID"), testing::IsEmpty());
    SetPrinterDataString(printer.handle(), L"KX_DEVSTR", L"MFG:KAVON;RID:W;");
    EXPECT_EQ(hub.IsBidiValueListed(), true);
    afterChange(L"A,J,WW");
    std::wstring list = L"stale";
    EXPECT_EQ(hub.IsBidiValueListed(&list), false);
    EXPECT_EQ(list, L"A,J,WW");
}

}  // namespace
}  // namespace DataMgr
