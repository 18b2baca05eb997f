// The hub's helper-program launcher and status-monitor wrapper.
#include "commuutil/programs/ext_module_ctrl.h"
#include "commuutil/stm_wrapper.h"
#include "datamgr/data_manager.h"

namespace DataMgr {

std::unique_ptr<CommuUtil::CExtModuleCtrlInk> CDataManagerInk::CreateExtModuleCtrlFor(HANDLE printer, DWORD jobId) {
    if (!printer) return nullptr;
    auto launcher = std::make_unique<CommuUtil::CExtModuleCtrlInk>();
    return launcher->Init(std::make_unique<CDataManagerInk>(HubOptions{.printer = printer}), jobId)
               ? std::move(launcher)
               : nullptr;
}

CommuUtil::CExtModuleCtrlInk* CDataManagerInk::GetExtModuleCtrl() {
    // A hub with the whole model lends it to its launcher, which would otherwise load the same model again.
    if (!options_.onlyFunctions.empty())
        return launcher_.Get([&] { return CreateExtModuleCtrlFor(options_.printer, CommuUtil::kNoJob); });
    return launcher_.Get([&]() -> std::unique_ptr<CommuUtil::CExtModuleCtrlInk> {
        auto launcher = std::make_unique<CommuUtil::CExtModuleCtrlInk>();
        return launcher->Init(options_.printer, *this) ? std::move(launcher) : nullptr;
    });
}

CommuUtil::CSTMWrapper* CDataManagerInk::GetSTMWrapper() {
    return monitorWrapper_.Get([&]() -> std::unique_ptr<CommuUtil::CSTMWrapper> {
        if (!GetPrinterInfo2()) return nullptr;
        auto wrapper = std::make_unique<CommuUtil::CSTMWrapper>();
        const bool initialized = wrapper->Init(printerInfo_->pPrinterName, printerInfo_->pDriverName,
                                               GetExtModuleCtrl(), GetTRVSController());
        return initialized ? std::move(wrapper) : nullptr;
    });
}

}  // namespace DataMgr
