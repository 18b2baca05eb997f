// A queue as it stands once installed, on which the speed table and the call counts measure warm calls.
#pragma once

#include <vector>

#include "datamgr/devmode/layout.h"
#include "harness/driver_calls.h"
#include "harness/test_printer.h"

namespace harness {

/// Initialised by its printer event, with a default DEVMODE of the driver's, the model's cache, which the first
/// query writes, and the driver's switches in the store, which the first query with a DEVMODE writes.
struct InstalledQueue {
    InstalledQueue();

    const TestPrinter printer;
    const DriverCalls driver{printer};
    ConvDev::DriverDevmode devmode = driver.Default();
    std::vector<WORD> papers;
};

}  // namespace harness
