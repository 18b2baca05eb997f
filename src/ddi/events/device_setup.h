// What a queue's installation and its upgrade to this version both do for its device: its property data, its status
// monitor, its device ID and its device-support mark.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "commuutil/setup/stm_registration.h"

class IFilePath;

namespace DataMgr {
class CDataManagerInk;
}

namespace DDI {

/// The model's first word of ink capabilities; 0 without a model.
uint32_t InkCapabilities(DataMgr::CDataManagerInk& hub);

/// Writes the queue's device property data anew from the model when the stored data is missing or not sound. True
/// when it wrote it; a queue whose data is sound keeps it.
bool RenewInvalidPropertyData(HANDLE printer, DataMgr::CDataManagerInk& hub);

/// Registers the queue with the status monitor's installer. `setting` is the queue's "STMSetting", when known.
void RegisterStatusMonitor(const IFilePath& paths, std::optional<uint32_t> setting, const wchar_t* printerName,
                           CommuUtil::MonitorEvent event, uint32_t inkCapabilities);

/// Asks the printer for its device ID again, forgetting the cached one, and updates the duplex unit from it.
void RefreshDeviceId(DataMgr::CDataManagerInk& hub);

/// Marks the queue "DeviceSupport" when its model says so.
void MarkDeviceSupport(HANDLE printer, uint32_t inkCapabilities);

}  // namespace DDI
