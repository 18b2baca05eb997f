/*
 * Opens the stamp and copy guard dialogs, from the preferences sheet and then from the device
 * sheet. Dialogs nest, so each test cancels the inner one before the outer and returns to the
 * sheet before it presses the next button there.
 */
#include "sample/ui/device/ids.h"
#include "sample/ui/more_options/ids.h"
#include "sample/ui/stamp/ids.h"
#include "tests/tour/tour.h"

TEST_P(Tour, StampDialogs) {
    harness::Preferences ui(printer_);
    ui.OpenPageWith(IDC_STAMP);
    ui.PickIndex(IDC_STAMP, 1);
    ui.Press(IDC_STAMP_SETTINGS);
    Look(ui, L"stamp");
    ui.Press(IDC_STAMP_VARIABLES);
    Look(ui, L"stamp-variables");
    // The first Cancel closes the variables, the second the stamp dialog beneath them.
    ui.Cancel();
    ui.Cancel();

    ui.Press(IDC_STAMP_EDIT);
    Look(ui, L"user-stamp");
    ui.Cancel();
}

TEST_P(Tour, CopyGuardDialogs) {
    harness::Preferences ui(printer_);
    ui.OpenPageWith(IDC_COPY_GUARD);
    ui.PickIndex(IDC_COPY_GUARD, 1);
    ui.Press(IDC_COPY_GUARD_SETTINGS);
    Look(ui, L"copy-guard");
    ui.Press(IDC_COPY_GUARD_VARIABLES);
    Look(ui, L"copy-guard-variables");
    ui.Cancel();
    ui.Cancel();

    ui.Press(IDC_COPY_GUARD_EDIT);
    Look(ui, L"user-copy-guard");
    ui.Cancel();
}

TEST_P(Tour, DeviceStampDialogs) {
    harness::Properties ui(printer_);
    ui.OpenPageWith(IDC_DEVICE_STAMP_EDIT);
    Look(ui, L"device");
    ui.Press(IDC_DEVICE_STAMP_EDIT);
    Look(ui, L"device-user-stamp");
    ui.Cancel();
    // This button is on the page already open.
    ui.Press(IDC_DEVICE_COPY_GUARD_EDIT);
    Look(ui, L"device-user-copy-guard");
    ui.Cancel();
}
