#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/com.h"

namespace harness {

/// While it lives, this thread's spooler has a bidirectional interface (IBidiSpl and IBidiRequest) whose printers
/// answer the schemas given, and nothing else.
class FakeBidiSpooler {
public:
    struct Answer {
        DWORD type;  ///< a BIDI_TYPE
        Bytes data;
    };
    using Answers = std::map<std::wstring, Answer>;

    explicit FakeBidiSpooler(Answers answers, bool refuseAdministrators = false);
    ~FakeBidiSpooler();

    /// "BindDevice <printer> <access>", "SendRecv <action> <schema>", "UnbindDevice", in their order.
    const std::vector<std::wstring>& Calls() const;
    /// The references that callers have not given back.
    int Outstanding() const;

private:
    class Object;

    ComScope com_;
    std::unique_ptr<Object> object_;
    DWORD registrations_[2] = {};
};

/// While it lives, this thread's Function Discovery knows devices of these friendly names and addresses.
class FakeFunctionDiscovery {
public:
    struct Device {
        std::wstring friendlyName;
        std::vector<std::wstring> addresses;
    };

    explicit FakeFunctionDiscovery(std::vector<Device> devices);
    ~FakeFunctionDiscovery();

    int Outstanding() const;

private:
    class Object;

    ComScope com_;
    std::unique_ptr<Object> object_;
    DWORD registration_ = 0;
};

}  // namespace harness
