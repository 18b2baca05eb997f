#include "sample/ui/main/ids.h"
#include "sample/ui/more_options/ids.h"
#include "tests/tour/tour.h"

TEST_P(Tour, MainPage) {
    harness::Preferences ui(printer_);
    Look(ui, L"main");

    ui.Press(IDC_BORDERLESS);
    Look(ui, L"message");
    ui.Cancel();
    ui.Press(IDC_BORDERLESS_SETTINGS);
    Look(ui, L"borderless");
}

TEST_P(Tour, MoreOptionsPage) {
    harness::Preferences ui(printer_);
    ui.OpenPageWith(IDC_ROTATE);
    Look(ui, L"more-options");

    ui.Press(IDC_HEADER_FOOTER);
    ui.Press(IDC_HEADER_FOOTER_SETTINGS);
    Look(ui, L"header-footer");
}
