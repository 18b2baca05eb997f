/*
 * Sets up and tears down the driver and its queue under one shared name. Install replaces an
 * existing queue, while Remove requires one. Both send the driver's own events around the print
 * system calls, in mirrored order.
 */
#include <cstdio>
#include <stdexcept>

#include "harness/host/verbs.h"
#include "harness/print_system.h"

namespace host {

// Never returns an empty handle; a missing queue becomes an exception that names it.
UniquePrinter OpenInstalledQueue(const Invocation& call) {
    auto printer = harness::OpenQueue(call.printerName);
    if (!printer) throw std::runtime_error(harness::Utf8(call.printerName) + " is not installed");
    return printer;
}

int Install(const Invocation& call) {
    if (!call.arguments.empty()) throw UsageError();
    if (const auto old = harness::OpenQueue(call.printerName)) {
        harness::SendPrinterEvent(call.printerName, PRINTER_EVENT_DELETE);
        DeletePrinter(old.get());
    }
    harness::InstallPackage(call.printerName, call.dataFile);
    // The driver event needs the package in place, and the printer event below needs the queue
    // that AddQueue makes.
    harness::Require(harness::SendDriverEvent(call.printerName, DRIVER_EVENT_INITIALIZE), "install the driver");
    harness::AddQueue(call.printerName, call.printerName, L"C:\\" + call.printerName + L".prn");
    harness::Require(harness::SendPrinterEvent(call.printerName, PRINTER_EVENT_INITIALIZE), "set up the queue");
    std::printf("Installed %s\n", harness::Utf8(call.printerName).c_str());
    return 0;
}

int Remove(const Invocation& call) {
    if (!call.arguments.empty()) throw UsageError();
    // Checks that the queue exists before any event is sent; the handle closes at once.
    OpenInstalledQueue(call);
    harness::Require(harness::SendPrinterEvent(call.printerName, PRINTER_EVENT_DELETE), "tear down the queue");
    // The temporary handle closes at the end of this statement, before the driver itself is
    // removed.
    harness::Require(DeletePrinter(OpenInstalledQueue(call).get()), "delete the queue");
    harness::Require(harness::SendDriverEvent(call.printerName, DRIVER_EVENT_DELETE), "remove the driver's data");
    harness::RemoveDriver(call.printerName);
    std::printf("Removed %s\n", harness::Utf8(call.printerName).c_str());
    return 0;
}

}  // namespace host
