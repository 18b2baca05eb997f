#pragma once

// Asks the interface DLL for capabilities and DEVMODEs, as the print system does. Failures throw std::runtime_error.

#include <string>
#include <vector>

#include "datamgr/devmode/layout.h"
#include "harness/test_printer.h"
#include "platform/driver_interface.h"

namespace harness {

class DriverCalls {
public:
    DriverCalls(HMODULE dll, HANDLE printer, std::wstring name)
        : dll_(dll), printer_(printer), name_(std::move(name)) {}
    explicit DriverCalls(const TestPrinter& printer) : DriverCalls(printer.dll(), printer.handle(), printer.name()) {}

    /// The export's own answer, -1 included.
    int Capability(WORD index, const DEVMODEW* devmode = nullptr, void* out = nullptr) const;

    /// A list capability, first counted and then filled; each entry is `width` values long.
    template <class Value>
    std::vector<Value> List(WORD index, const DEVMODEW* devmode = nullptr, size_t width = 1) const {
        const int count = Capability(index, devmode);
        Require(count >= 0, "count capability " + std::to_string(index));
        std::vector<Value> values(count * width);
        Require(Capability(index, devmode, values.data()) == count, "fill capability " + std::to_string(index));
        return values;
    }
    /// A capability that lists names.
    std::vector<std::wstring> Names(WORD index, const DEVMODEW* devmode = nullptr) const;

    /// CDM_DRIVER_DEFAULT.
    ConvDev::DriverDevmode Default() const;
    /// CDM_CONVERT.
    ConvDev::DriverDevmode Convert(const DEVMODEW& in) const;
    /// What DocumentProperties answers for `in`, which may be null.
    ConvDev::DriverDevmode Validate(const DEVMODEW* in) const;

private:
    HMODULE dll_;
    HANDLE printer_;
    mutable std::wstring name_;  // the exports take it without const
};

}  // namespace harness
