#pragma once

#include <windows.h>

namespace UIProc {

/// Makes the driver's manifest apply for one scope, so that windows created in it use Common Controls 6 whatever the
/// host program asks for.
class ModuleActivationScope {
public:
    ModuleActivationScope();
    ModuleActivationScope(const ModuleActivationScope&) = delete;
    ModuleActivationScope& operator=(const ModuleActivationScope&) = delete;
    ~ModuleActivationScope();

private:
    bool active_ = false;
    ULONG_PTR cookie_ = 0;
};

}  // namespace UIProc
