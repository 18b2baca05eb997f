#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "platform/com.h"

namespace harness {

/// While it lives, this thread's network configuration (INetCfg) is one that knows these components.
class FakeNetworkConfiguration {
public:
    enum class Binding { kEnabled, kDisabled, kQueryFails };
    using Components = std::map<std::wstring, Binding>;

    explicit FakeNetworkConfiguration(Components components);
    ~FakeNetworkConfiguration();

    /// The references and initialisations that callers have not given back.
    int Outstanding() const;

private:
    class Object;

    ComScope com_;
    std::unique_ptr<Object> object_;
    DWORD registration_ = 0;
};

}  // namespace harness
