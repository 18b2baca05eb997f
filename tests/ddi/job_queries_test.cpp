#include <gtest/gtest.h>

#include "datamgr/devmode/devmode_fields.h"
#include "harness/driver_calls.h"
#include "harness/test_printer.h"

namespace {

using ConvDev::DriverDevmode;
using harness::DriverCalls;
using harness::TestPrinter;

TEST(ColorProfile, NamesTheSrgbProfileInABufferOfAPath) {
    const TestPrinter printer;
    const auto query = DRIVER_EXPORT(printer, DrvQueryColorProfile);
    auto devmode = DriverCalls(printer).Default();
    wchar_t name[MAX_PATH]{};
    ULONG flags = 0;

    ULONG size = sizeof name - 1;
    SetLastError(0);
    EXPECT_FALSE(query(printer.handle(), &devmode.pub, QCP_DEVICEPROFILE, name, &size, &flags));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
    EXPECT_EQ(size, sizeof name);
    EXPECT_FALSE(query(printer.handle(), &devmode.pub, QCP_SOURCEPROFILE, name, &size, &flags));
    EXPECT_FALSE(query(nullptr, &devmode.pub, QCP_DEVICEPROFILE, name, &size, &flags));

    ASSERT_TRUE(query(printer.handle(), &devmode.pub, QCP_DEVICEPROFILE, name, &size, &flags));
    EXPECT_STREQ(name, L"sRGB Color Space Profile.icm");
    EXPECT_EQ(flags, QCP_PROFILEDISK);
}

TEST(ColorProfile, ANullDevmodeCountsAsNone) {
    const TestPrinter printer;
    wchar_t name[MAX_PATH]{};
    ULONG size = sizeof name, flags = 0;
    ASSERT_TRUE(DRIVER_EXPORT(printer, DrvQueryColorProfile)(printer.handle(), nullptr, QCP_DEVICEPROFILE, name, &size,
                                                             &flags));
    EXPECT_STREQ(name, L"sRGB Color Space Profile.icm");
}

TEST(JobAttributes, ReverseOrderIsTheDriversWhenItPrintsSeveralPagesOnASheet) {
    const TestPrinter printer;
    const auto query = DRIVER_EXPORT(printer, DrvQueryJobAttributes);
    const DriverDevmode defaults = DriverCalls(printer).Default();
    const struct {
        const char* what;
        bool reverse;
        bool twoUp;
        DWORD jobOrder, driverOrder, pages;
        bool spoolerReverses;
    } cases[] = {
        {"plain", false, false, 0, 0, 1, false},
        {"reverse", true, false, 1, 0, 1, true},
        {"reverse two-up", true, true, 1, 1, 1, false},
    };
    for (const auto& c : cases) {
        DriverDevmode devmode = defaults;
        devmode.common.copies = 3;
        if (c.reverse) devmode.common.layoutFlags |= ConvDev::layout_flag::kReverseOrder;
        if (c.twoUp) {
            devmode.common.pagesPerSheet = 2;
            devmode.common.layoutFlags |= ConvDev::layout_flag::kPagesPerSheet;
        }
        ATTRIBUTE_INFO_4 info{};
        info.dwColorOptimization = 77;
        ASSERT_TRUE(query(printer.handle(), &devmode.pub, 2, reinterpret_cast<BYTE*>(&info))) << c.what;
        EXPECT_EQ(info.dwJobPageOrderFlags, c.jobOrder) << c.what;
        EXPECT_EQ(info.dwDrvPageOrderFlags, c.driverOrder) << c.what;
        EXPECT_EQ(info.dwJobNumberOfPagesPerSide, c.pages) << c.what;
        EXPECT_EQ(info.dwNupBorderFlags, 1u) << c.what;
        EXPECT_EQ(info.dwJobNumberOfCopies, 3u) << c.what;
        EXPECT_EQ(info.dwColorOptimization, 0u) << c.what;
        EXPECT_EQ((devmode.common.extFlags & ConvDev::ext_flag::kSpoolerReverses) != 0, c.spoolerReverses) << c.what;
    }
}

TEST(JobAttributes, AForeignDevmodeIsReadAsDefaultsAndLeftAsItIs) {
    const TestPrinter printer;
    DEVMODEW foreign{};
    foreign.dmSize = sizeof foreign;
    foreign.dmSpecVersion = DM_SPECVERSION;
    const DEVMODEW before = foreign;
    ATTRIBUTE_INFO_4 info{};
    const auto query = DRIVER_EXPORT(printer, DrvQueryJobAttributes);
    ASSERT_TRUE(query(printer.handle(), &foreign, 1, reinterpret_cast<BYTE*>(&info)));
    EXPECT_EQ(info.dwJobNumberOfCopies, 1u);
    EXPECT_EQ(info.dwJobNumberOfPagesPerSide, 1u);
    EXPECT_EQ(std::memcmp(&before, &foreign, sizeof foreign), 0);
    EXPECT_FALSE(query(printer.handle(), &foreign, 3, reinterpret_cast<BYTE*>(&info)));
    EXPECT_FALSE(query(printer.handle(), nullptr, 1, reinterpret_cast<BYTE*>(&info)));
    EXPECT_TRUE(DRIVER_EXPORT(printer, DevQueryPrintEx)(nullptr)) << "every job is accepted";
}

}  // namespace
