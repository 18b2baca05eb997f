#include "harness/installed_queue.h"

#include "harness/print_system.h"

namespace harness {

InstalledQueue::InstalledQueue() {
    // The spooler tells the driver of a new queue, which then keeps the queue's settings in its data.
    Require(SendPrinterEvent(printer.name(), PRINTER_EVENT_INITIALIZE), "initialise the queue");
    PRINTER_INFO_8W defaults{&devmode.pub};
    Require(SetPrinterW(printer.handle(), 8, reinterpret_cast<BYTE*>(&defaults), 0), "store the default DEVMODE");
    papers = driver.List<WORD>(DC_PAPERS);
    // The first query with a DEVMODE writes the driver's switches that the store lacks.
    driver.Capability(DC_PAPERS, &devmode.pub, papers.data());
}

}  // namespace harness
