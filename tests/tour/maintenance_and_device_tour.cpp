/*
 * Looks at the maintenance page and, after that sheet's scope has ended, at the device page.
 */
#include "sample/ui/device/ids.h"
#include "sample/ui/maintenance/ids.h"
#include "tests/tour/tour.h"

TEST_P(Tour, MaintenanceAndDevicePages) {
    {
        harness::Preferences ui(printer_);
        ui.OpenPageWith(IDC_PROGRESS_METER);
        Look(ui, L"maintenance");
    }
    harness::Properties ui(printer_);
    Look(ui, L"device");
}
