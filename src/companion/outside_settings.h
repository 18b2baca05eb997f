// The two settings of the model that live outside the DEVMODE, which the companion families bring up to date before
// they read the model: the status-monitor switch of the queue and the automatic two-sided unit.
#pragma once

#include <cstdint>

namespace DataMgr {
class CDataManagerInk;
}

namespace DevmodeAPI {

/// Sets the status-monitor setting from the queue's "STMSetting" (or, without one, from the installed monitor) and
/// answers whether the monitor is on.
bool RefreshMonitorSwitch(DataMgr::CDataManagerInk& hub);
/// After a successful change of `fid`: when it is the status-monitor setting and now differs from `previous`, the
/// queue's switch follows; a monitor that is switched on is started.
void ApplyMonitorSwitch(DataMgr::CDataManagerInk& hub, uint32_t fid, bool previous);
/// Sets the duplex-unit setting from what the printer last reported, for a model whose unit is optional.
void RefreshDuplexInfo(DataMgr::CDataManagerInk& hub);

}  // namespace DevmodeAPI
