#include "harness/redirect.h"
#include "kxui/resource_ids.h"
#include "sample/ui/device/ids.h"
#include "tests/tour/tour.h"

TEST_P(Tour, TraceLogSpoolCaptureAndPrinterModel) {
    int heldNumber = 0;  // with Ctrl
    const auto keys = REDIRECT(GetKeyState, [&heldNumber](auto original, int key) -> SHORT {
        if (heldNumber && (key == VK_CONTROL || key == '0' + heldNumber)) return static_cast<SHORT>(0x8000);
        return original(key);
    });
    harness::Properties ui(printer_);
    heldNumber = 1;
    ui.Press(IDC_PRINTER_INFO);
    heldNumber = 0;
    Look(ui, L"trace-log");
    ui.Press(IDOK);

    heldNumber = 2;
    ui.Press(IDC_PRINTER_INFO);
    heldNumber = 0;
    Look(ui, L"spool-capture");
    ui.Cancel();

    ui.Press(IDC_PRINTER_MODEL);
    Look(ui, L"printer-model");
    ui.Cancel();
}
