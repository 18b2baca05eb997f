#include "commuutil/stm_wrapper.h"

#include "commuutil/programs/ext_module_ctrl.h"
#include "platform/store/trvs_ctrl.h"

namespace CommuUtil {

std::optional<StatusFlag> ReadStatusFlag(ITRVSCtrl& store, const PrinterKey& key) {
    const auto stored = store.QueryPrinterBinaryValue(key, monitor_value::kFlag);
    if (!stored || stored->size() != sizeof(uint32_t)) return std::nullopt;
    return static_cast<StatusFlag>(*ByteReader(*stored).At<uint32_t>(0));
}

bool WriteStatusFlag(ITRVSCtrl& store, const PrinterKey& key, StatusFlag flag) {
    return store.SetPrinterBinaryValue(key, monitor_value::kFlag, BytesOf(flag));
}

bool CSTMWrapper::Init(const wchar_t* printerName, const wchar_t* driverName, CExtModuleCtrlInk* launcher,
                       ITRVSCtrl* store) {
    if (!printerName || !driverName || !launcher || !store) return false;
    printerName_ = printerName;
    driverName_ = driverName;
    launcher_ = launcher;
    store_ = store;
    return true;
}

bool CSTMWrapper::IsMonitorAvailable() const {
    return launcher_ && launcher_->IsLaunchAvailable(LaunchKind::kStatusRequest) == LaunchAvailability::kAvailable;
}

bool CSTMWrapper::StartMonitor() {
    // The launch itself asks the monitor's library whether it is installed, which is all that availability means.
    return launcher_ && launcher_->Launch(LaunchKind::kStatusRequest);
}

bool CSTMWrapper::SetQBFlag(StatusState state) {
    if (!store_) return false;
    StatusFlag flag = StatusFlag::kRequested;
    if (state == StatusState::kReady) flag = StatusFlag::kFresh;
    if (state == StatusState::kUnavailable) flag = StatusFlag::kNoMonitor;
    return WriteStatusFlag(*store_, {kPrinterKeyBase, driverName_, printerName_}, flag);
}

StatusState CSTMWrapper::GetQBFlag() const {
    if (!store_ || !IsMonitorAvailable()) return StatusState::kUnavailable;
    const auto flag = ReadStatusFlag(*store_, {kPrinterKeyBase, driverName_, printerName_});
    if (flag == StatusFlag::kRequested) return StatusState::kPending;
    if (flag == StatusFlag::kFresh) return StatusState::kReady;
    return StatusState::kUnavailable;
}

std::optional<Bytes> CSTMWrapper::LoadStoredStatus() const {
    if (!store_) return std::nullopt;
    return store_->QueryPrinterBinaryValue({kPrinterKeyBase, driverName_, printerName_}, monitor_value::kStatus);
}

}  // namespace CommuUtil
