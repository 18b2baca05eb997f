#include <gmock/gmock.h>

#include "commuutil/stm_control.h"
#include "datamgr/data_manager.h"
#include "harness/sheets.h"
#include "harness/test_printer.h"
#include "sample/ui/device/ids.h"

namespace {

std::optional<DWORD> DriverValue(const harness::TestPrinter& printer, const wchar_t* name) {
    DataMgr::CDataManagerInk hub({.printer = printer.handle()});
    return hub.GetTRVSController()->QueryPrinterDwordValue({kPrinterKeyBase, printer.driverName()}, name);
}

TEST(DeviceChecks, KeepTheirValuesForTheDriverAndTheQueue) {
    const harness::TestPrinter printer;
    {
        harness::Properties ui(printer);
        EXPECT_EQ(DriverValue(printer, L"CheckPaperThick"), 0u) << "made from the model at the first opening";
        EXPECT_TRUE(ui.IsChecked(IDC_STATUS_MONITOR));
        ui.Press(IDC_THICK_PAPER);
        ui.Press(IDC_STATUS_MONITOR);
        ui.Ok();
    }
    EXPECT_EQ(DriverValue(printer, L"CheckPaperThick"), 1u);
    EXPECT_EQ(DriverValue(printer, L"CheckPaperWidth"), 0u);
    EXPECT_EQ(CommuUtil::GetSTMSettingPrinterData(printer.handle()), CommuUtil::kMonitorOff);

    harness::Properties again(printer);
    EXPECT_TRUE(again.IsChecked(IDC_THICK_PAPER));
    EXPECT_FALSE(again.IsChecked(IDC_STATUS_MONITOR));
}

}  // namespace
