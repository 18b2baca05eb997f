#include "ddi/events/device_setup.h"

#include "commuutil/printer/device_id.h"
#include "datamgr/conv_dev.h"
#include "datamgr/data_manager.h"
#include "datamgr/log_printer.h"
#include "datamgr/property/conv_prop.h"
#include "datamgr/property/property_data.h"
#include "platform/spooler/printer_data.h"
#include "uicore/ids.h"

namespace DDI {
namespace {

constexpr wchar_t kDeviceSupportValue[] = L"DeviceSupport";

}  // namespace

uint32_t InkCapabilities(DataMgr::CDataManagerInk& hub) {
    return hub.GetLogPrinter() ? hub.GetLogPrinter()->GetCapsInk1() : 0;
}

bool RenewInvalidPropertyData(HANDLE printer, DataMgr::CDataManagerInk& hub) {
    if (!hub.GetConvDev()) return false;
    if (const auto stored = ConvDev::ReadStoredPropertyData(printer);
        stored && ConvDev::CheckPropertyData(BytesOf(*stored)) == ConvDev::PropertyClass::kValid) {
        return false;
    }
    ConvDev::CConvProp* properties = hub.GetConvProp();
    if (!properties) return false;
    ConvDev::WriteStoredPropertyData(printer, properties->BuildPropertyData());
    return true;
}

void RegisterStatusMonitor(const IFilePath& paths, std::optional<uint32_t> setting, const wchar_t* printerName,
                           CommuUtil::MonitorEvent event, uint32_t inkCapabilities) {
    CommuUtil::CRegSTMInk(&paths, setting, nullptr, printerName)
        .Register(event, (inkCapabilities & caps_ink1::kBandingReduction) != 0);
}

void RefreshDeviceId(DataMgr::CDataManagerInk& hub) {
    CommuUtil::CKXMSBIDI* deviceId = hub.GetMSBidi();
    if (!deviceId) return;
    deviceId->DeleteCachedDeviceId();
    deviceId->RefreshDeviceId();
    hub.UpdateDuplexInfo();
}

void MarkDeviceSupport(HANDLE printer, uint32_t inkCapabilities) {
    if (inkCapabilities & caps_ink1::kDeviceSupport) SetPrinterDataDword(printer, kDeviceSupportValue, 1);
}

}  // namespace DDI
