#include "uiproc/dialogs/inkjet/ink_context.h"

#include "uiproc/dialogs/inkjet/ink_component.h"

namespace UIProc {

bool CUIDataPackageInk::Initialize(const ContextOptions& options) {
    auto hub = std::make_unique<DataMgr::CDataManagerInk>(
        DataMgr::HubOptions{.printer = options.printer, .sheet = options.sheet});
    auto manager = std::make_unique<CUIProcManagerCommon>(options.permission);
    manager->AddComponent(std::make_unique<CUIProcManagerInk>());
    if (!manager->Initialize(hub.get())) return false;
    Keep(std::move(hub), std::move(manager));
    return true;
}

bool CPropertySheetsManagerInk::Initialize(const ContextOptions& options) {
    auto package = std::make_unique<CUIDataPackageInk>();
    if (!package->Initialize(options)) return false;
    SetDataPackage(std::move(package));
    return true;
}

}  // namespace UIProc
