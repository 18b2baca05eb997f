// The hub's loan of the device-ID object, what it keeps of the printer's answers, and what it tells printer
// communication of the printer.
#include "commuutil/printer/device_id.h"
#include "datamgr/data_manager.h"
#include "datamgr/devmode/devmode_class.h"
#include "datamgr/devmode/devmode_fields.h"
#include "datamgr/log_printer.h"
#include "platform/store/stored_values.h"
#include "uicore/ids.h"

namespace DataMgr {

CommuUtil::CKXMSBIDI* CDataManagerInk::GetMSBidi() {
    return deviceId_.Get([&]() -> std::unique_ptr<CommuUtil::CKXMSBIDI> {
        if (!GetPrinterInfo2() || !GetTRVSController()) return nullptr;
        auto deviceId = std::make_unique<CommuUtil::CKXMSBIDI>();
        const bool ready = deviceId->Init(options_.printer, printerInfo_->pDriverName, printerInfo_->pPrinterName,
                                          GetTRVSController());
        return ready ? std::move(deviceId) : nullptr;
    });
}

std::optional<CommuUtil::PrinterCapabilities> CDataManagerInk::GetCapabilities() {
    const CLogPrinterInk* model = GetLogPrinter();
    if (!model) return std::nullopt;
    return CommuUtil::PrinterCapabilities{.capsCommon = model->capsCommon, .capsInk1 = model->GetCapsInk1()};
}

std::optional<std::vector<int32_t>> CDataManagerInk::GetDevmodeSettings(const DEVMODEW* devmode,
                                                                        std::span<const uint32_t> fids) {
    const auto copy = ConvDev::CopyCurrentDevmode(ConvDev::DevmodeBytes(devmode));
    if (!copy) return std::nullopt;
    std::vector<int32_t> values;
    values.reserve(fids.size());
    for (const uint32_t fid : fids) values.push_back(ConvDev::GetDevmodeField(*copy, fid).value_or(0));
    return values;
}

bool CDataManagerInk::UpdateDuplexInfo() {
    const CLogPrinterInk* model = GetLogPrinter();
    if (!model || !GetPrinterInfo2() || !GetTRVSController() || !GetMSBidi()) return false;
    const uint32_t caps = model->GetCapsInk1();
    if (!(caps & caps_ink1::kOptionalDuplexUnit)) return false;
    const PrinterKey key = QueueKey(*printerInfo_);
    const auto stored = GetTRVSController()->QueryPrinterDwordValue(key, stored_value::kDuplexInfo);
    if (caps & caps_ink1::kBuiltInDuplex) {
        // A printer that can do without its unit says so in its device ID.
        const bool absent = (caps & caps_ink1::kDuplexUnitSelectable) &&
                            GetMSBidi()->QueryDeviceFunction(CommuUtil::DeviceFunction::kDuplexUnit,
                                                             CommuUtil::DeviceIdSource::kMayQuery);
        const DWORD value = absent ? 0 : 1;
        if (stored != value) GetTRVSController()->SetPrinterDwordValue(key, stored_value::kDuplexInfo, value);
    } else if (!stored) {
        GetTRVSController()->SetPrinterDwordValue(key, stored_value::kDuplexInfo,
                                                  (caps & caps_ink1::kDuplexUnitInstalled) ? 1 : 0);
    }
    return true;
}

std::optional<bool> CDataManagerInk::IsBidiValueListed(std::wstring* list) {
    const IFilePath* paths = GetFilePathManager();
    const auto listed = paths ? paths->GetIniString(DriverFileId::kAowsf) : std::nullopt;
    if (list) *list = listed.value_or(L"");
    CommuUtil::CKXMSBIDI* deviceId = GetMSBidi();
    if (!listed || !deviceId) return std::nullopt;
    const auto region = deviceId->QueryRegionId(CommuUtil::DeviceIdSource::kCacheOnly);
    if (!region) return std::nullopt;
    for (const std::wstring_view piece : SplitText(*listed, L',')) {
        if (piece == *region) return true;
    }
    return false;
}

}  // namespace DataMgr
