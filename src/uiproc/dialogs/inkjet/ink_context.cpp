#include "uiproc/dialogs/inkjet/ink_context.h"

#include "commuutil/printer/device_id.h"
#include "commuutil/stm_control.h"
#include "uicore/ids.h"
#include "uiproc/dialogs/inkjet/ink_component.h"

namespace UIProc {

bool CUIDataPackageInk::Initialize(const ContextOptions& options) {
    auto hub = std::make_unique<DataMgr::CDataManagerInk>(
        DataMgr::HubOptions{.printer = options.printer, .sheet = options.sheet, .showsLogin = true});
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

    auto* manager = GetDataPackage()->GetUIProcManager();
    if (!RefreshPrinterAnswers() || !manager || manager->GetValue(fid::kStatusMonitor) != toggle::kOff) return true;
    if (GetDataManager()->IsBidiValueListed() != true) return true;
    CommuUtil::CSTMCtrlInk().SetSTMSetting(options.printer, CommuUtil::kMonitorOn);
    manager->SetValue(fid::kStatusMonitor, toggle::kOn);
    return true;
}

bool CPropertySheetsManagerInk::AddDevicePages(const SheetSite& site) {
    if (!CPropertySheetsManagerCommon::AddDevicePages(site)) return false;
    RefreshPrinterAnswers();
    return true;
}

bool CPropertySheetsManagerInk::RefreshPrinterAnswers() {
    auto* hub = GetDataManager();
    auto* deviceId = hub ? hub->GetMSBidi() : nullptr;
    if (!deviceId || !GetDataPackage()->GetUIProcManager()) return false;
    deviceId->RefreshDeviceId();
    hub->UpdateDuplexInfo();
    return true;
}

}  // namespace UIProc
