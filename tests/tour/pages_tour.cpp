/*
 * Visits the main, more options, maintenance and device pages and presses what brings up their
 * further views. Each test builds a sheet of its own, so none depends on another's clicks.
 */
#include "sample/ui/device/ids.h"
#include "sample/ui/main/ids.h"
#include "sample/ui/maintenance/ids.h"
#include "sample/ui/more_options/ids.h"
#include "tests/tour/tour.h"

TEST_P(Tour, MainPage) {
    harness::Preferences ui(printer_);
    Look(ui, L"main");

    ui.Press(IDC_BORDERLESS);
    Look(ui, L"message");
    // The message has to go before the sheet's next button can be pressed.
    ui.Cancel();
    ui.Press(IDC_BORDERLESS_SETTINGS);
    Look(ui, L"borderless");
}

TEST_P(Tour, MoreOptionsPage) {
    harness::Preferences ui(printer_);
    // The page is found by a control it holds, so the test depends on no page number.
    ui.OpenPageWith(IDC_ROTATE);
    Look(ui, L"more-options");

    ui.Press(IDC_HEADER_FOOTER);
    ui.Press(IDC_HEADER_FOOTER_SETTINGS);
    Look(ui, L"header-footer");
}

TEST_P(Tour, CurrentSettings) {
    harness::Preferences ui(printer_);
    ui.Press(IDC_SHOW_SETTINGS);
    ui.Press(IDC_LANDSCAPE);
    ui.Press(IDC_REVERSE_ORDER);
    Look(ui, L"current-settings");
}

TEST_P(Tour, MaintenancePage) {
    harness::Preferences ui(printer_);
    ui.OpenPageWith(IDC_NOZZLE_CHECK);
    Look(ui, L"maintenance");
}

TEST_P(Tour, PrinterInformation) {
    harness::Properties ui(printer_);
    Look(ui, L"device");
    ui.Press(IDC_PRINTER_INFO);
    Look(ui, L"printer-information");
}
