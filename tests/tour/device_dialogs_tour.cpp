/*
 * Opens three dialogs from the device sheet and looks at each. Two redirects, held in locals until
 * the test ends, change what GetKeyState and GetPrinterDataW answer, and heldNumber says which
 * digit seems held while the information button is pressed.
 */
#include "harness/redirect.h"
#include "kxui/resource_ids.h"
#include "sample/ui/device/ids.h"
#include "tests/tour/tour.h"

TEST_P(Tour, TraceLogSpoolCaptureAndPrinterModel) {
    int heldNumber = 0;  // with Ctrl
    const auto keys = REDIRECT(GetKeyState, [&heldNumber](auto original, int key) -> SHORT {
        // The high bit means "down": with heldNumber 1, both Ctrl and the 1 key report it, and
        // with 0 each query goes to the original.
        if (heldNumber && (key == VK_CONTROL || key == '0' + heldNumber)) return static_cast<SHORT>(0x8000);
        return original(key);
    });
    // Wine's spooler names no spool folder; a real one does.
    const auto spoolFolder = REDIRECT(
        GetPrinterDataW,
        [](auto original, HANDLE printer, LPWSTR name, LPDWORD type, LPBYTE data, DWORD size, LPDWORD needed) -> DWORD {
            if (lstrcmpiW(name, L"DefaultSpoolDirectory") != 0)
                return original(printer, name, type, data, size, needed);
            constexpr wchar_t kFolder[] = L"C:\\windows\\system32\\spool\\PRINTERS";
            if (type) *type = REG_SZ;
            if (needed) *needed = sizeof kFolder;
            // The needed size is already stored here, so a caller may ask with a small buffer
            // first.
            if (size < sizeof kFolder) return ERROR_MORE_DATA;
            CopyMemory(data, kFolder, sizeof kFolder);
            return ERROR_SUCCESS;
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
