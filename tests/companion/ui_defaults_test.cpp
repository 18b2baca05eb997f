#include <gtest/gtest.h>

#include <cstring>

#include "datamgr/devmode/devmode_fields.h"
#include "datamgr/devmode/layout.h"
#include "datamgr/items/item_table.h"
#include "harness/driver_calls.h"
#include "harness/test_printer.h"
#include "kxui/companion.h"
#include "platform/spooler/printer_info.h"
#include "uicore/ids.h"

namespace {

using harness::DriverCalls;
using harness::TestPrinter;

/// The record and the DEVMODE that follows it.
struct DefaultsAndDevmode {
    KX_UI_DEFAULTS defaults;
    ConvDev::DriverDevmode devmode;
};

KX_UI_DEFAULTS Read(const TestPrinter& printer, const DEVMODEW& devmode) {
    KX_UI_DEFAULTS record;
    std::memset(&record, 0xCC, sizeof record);
    EXPECT_EQ(DRIVER_EXPORT(printer, DRVUIGetUIRegDefault)(&devmode, printer.handle(), &record), 1024);
    return record;
}

TEST(UIDefaults, ASizeQuestionWritesNothingAndAFailureAnswersZero) {
    const TestPrinter printer;
    const auto devmode = DriverCalls(printer).Default();
    const auto get = DRIVER_EXPORT(printer, DRVUIGetUIRegDefault);
    EXPECT_EQ(get(&devmode.pub, printer.handle(), nullptr), 1024);
    EXPECT_EQ(get(nullptr, printer.handle(), nullptr), 0);
    EXPECT_EQ(get(&devmode.pub, nullptr, nullptr), 0);
    EXPECT_EQ(DRIVER_EXPORT(printer, ShowUIfromCFGX)(nullptr, nullptr), -1);

    const KX_UI_DEFAULTS record = Read(printer, devmode.pub);
    EXPECT_EQ(record.version, 1u);
    EXPECT_EQ(record.revision, 1u);
    EXPECT_EQ(record.reserved[0], 0) << "the rest is zero";
}

TEST(UIDefaults, AreStoredWithTheDefaultDevmodeAndReadBack) {
    const TestPrinter printer;
    DefaultsAndDevmode wish{Read(printer, DriverCalls(printer).Default().pub), DriverCalls(printer).Default()};
    wish.defaults.silentMode = !wish.defaults.silentMode;
    wish.devmode.pub.dmCopies = 4;

    const auto set = DRIVER_EXPORT(printer, DRVUISetUIRegDefault);
    auto refused = wish;
    refused.defaults.version = 2;
    EXPECT_EQ(set(printer.handle(), &refused.defaults), 0);
    EXPECT_NE(Read(printer, wish.devmode.pub).silentMode, wish.defaults.silentMode);
    EXPECT_EQ(set(nullptr, &wish.defaults), 0);

    ASSERT_EQ(set(printer.handle(), &wish.defaults), 1);
    EXPECT_EQ(Read(printer, wish.devmode.pub).silentMode, wish.defaults.silentMode);
    const auto info = QueryPrinterInfo<PRINTER_INFO_2W>(printer.handle(), 2);
    ASSERT_TRUE(info && info->pDevMode);
    EXPECT_EQ(info->pDevMode->dmCopies, 4);
}

TEST(UIDefaults, StoreTheDefaultDevmodeWithoutPasswords) {
    const TestPrinter printer;
    DefaultsAndDevmode wish{Read(printer, DriverCalls(printer).Default().pub), DriverCalls(printer).Default()};
    ASSERT_TRUE(ConvDev::SetDevmodeField(wish.devmode, fid::kConfidentialJob, 1));
    wcscpy(wish.devmode.common.jobPassword, L"4711");
    wcscpy(wish.devmode.common.accessPassword, L"secret");

    ASSERT_EQ(DRIVER_EXPORT(printer, DRVUISetUIRegDefault)(printer.handle(), &wish.defaults), 1);
    const auto info = QueryPrinterInfo<PRINTER_INFO_2W>(printer.handle(), 2);
    ASSERT_TRUE(info && info->pDevMode);
    const auto& stored = *reinterpret_cast<const ConvDev::DriverDevmode*>(info->pDevMode);
    EXPECT_EQ(ConvDev::DecodeItem(stored, fid::kConfidentialJob).value_or(-1), 1) << "the choice itself stays";
    EXPECT_STREQ(stored.common.jobPassword, L"");
    EXPECT_STREQ(stored.common.accessPassword, L"");
}

}  // namespace
