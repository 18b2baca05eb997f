#include <cstdio>
#include <stdexcept>

#include "harness/host/verbs.h"
#include "harness/print_system.h"

namespace host {

UniquePrinter OpenInstalledQueue(const Invocation& call) {
    auto printer = harness::OpenQueue(call.printerName);
    if (!printer) throw std::runtime_error(harness::Utf8(call.printerName) + " is not installed");
    return printer;
}

int Install(const Invocation& call) {
    if (!call.arguments.empty()) throw UsageError();
    if (const auto old = harness::OpenQueue(call.printerName)) DeletePrinter(old.get());
    harness::InstallPackage(call.printerName, call.dataFile);
    harness::AddQueue(call.printerName, call.printerName, L"C:\\" + call.printerName + L".prn");
    std::printf("Installed %s\n", harness::Utf8(call.printerName).c_str());
    return 0;
}

int Remove(const Invocation& call) {
    if (!call.arguments.empty()) throw UsageError();
    harness::Require(DeletePrinter(OpenInstalledQueue(call).get()), "delete the queue");
    harness::RemoveDriver(call.printerName);
    std::printf("Removed %s\n", harness::Utf8(call.printerName).c_str());
    return 0;
}

}  // namespace host
