#include "harness/installed_queue.h"

namespace harness {

InstalledQueue::InstalledQueue() {
    PRINTER_INFO_8W defaults{&devmode.pub};
    Require(SetPrinterW(printer.handle(), 8, reinterpret_cast<BYTE*>(&defaults), 0), "store the default DEVMODE");
    papers = driver.List<WORD>(DC_PAPERS);
}

}  // namespace harness
