#include "datamgr/install_default.h"

#include <winspool.h>

#include "commuutil/stm_control.h"
#include "datamgr/devmode/devmode_credentials.h"
#include "datamgr/items/model_values.h"
#include "platform/files/io/file_reads.h"
#include "platform/files/machine_folders.h"
#include "platform/locator/file_path.h"
#include "platform/spooler/printer_data.h"
#include "platform/spooler/remote_connection.h"
#include "platform/store/stored_values.h"
#include "platform/store/trvs_ctrl.h"
#include "platform/system/registry_access.h"
#include "uicore/ids.h"

namespace ConvDev {
namespace {

/// A setting that is kept as a DWORD under the driver's key.
struct DriverSetting {
    uint32_t item;
    const wchar_t* name;
    uint32_t UIRegDefaults::*inForce;
    uint32_t SDefaultRegData::*installed;  ///< null when an installation cannot preset it
};

constexpr DriverSetting kDriverSettings[] = {
    {fid::kQuietMode, stored_value::kSilentMode, &UIRegDefaults::silentMode, &SDefaultRegData::silentMode},
    {fid::kFastFeed, stored_value::kFastFeedMode, &UIRegDefaults::fastFeedMode, &SDefaultRegData::fastFeedMode},
    {fid::kCheckPaperThickness, stored_value::kCheckPaperThick, &UIRegDefaults::checkPaperThick,
     &SDefaultRegData::checkPaperThick},
    {fid::kCheckPaperWidth, stored_value::kCheckPaperWidth, &UIRegDefaults::checkPaperWidth, nullptr},
};

/// The data folder's file becomes the queue's defaults for everyone: only one that nobody with fewer rights wrote.
std::optional<InstallDefaultBlob> ReadBlobFile(const std::optional<std::wstring>& path, bool inDataFolder) {
    const auto bytes = !path ? std::nullopt : inDataFolder ? ReadTrustedFile(*path) : ReadWholeFile(*path);
    if (!bytes || bytes->size() != sizeof(InstallDefaultBlob)) return std::nullopt;
    return ByteReader(*bytes).At<InstallDefaultBlob>(0);
}

/// Reads all four with one opening of the store, and answers those that the key lacks; nothing without the key.
std::optional<std::vector<const DriverSetting*>> QueryDriverSettings(const ConverterContext& context,
                                                                     UIRegDefaults& values) {
    std::vector<const wchar_t*> names;
    for (const DriverSetting& setting : kDriverSettings) names.push_back(setting.name);
    const auto stored = context.store.QueryPrinterValues(DriverKey(context.printerInfo), names);
    if (!stored) return std::nullopt;

    std::vector<const DriverSetting*> missing;
    for (size_t index = 0; index < std::size(kDriverSettings); ++index) {
        const auto& value = (*stored)[index];
        // A value of another type, such as the text "1", is no setting of ours.
        if (value && value->type == REG_DWORD && value->data.size() == sizeof(uint32_t)) {
            values.*kDriverSettings[index].inForce = *registry_access::AsDword(value->data);
        } else {
            values.*kDriverSettings[index].inForce = 0;
            missing.push_back(&kDriverSettings[index]);
        }
    }
    return missing;
}

}  // namespace

std::optional<int32_t> UIRegDefaults::ValueOf(uint32_t item) const {
    if (item == fid::kQuietMode && silentMode == quiet_mode::kQuieter) return quiet_mode::kQuieter;
    for (const DriverSetting& setting : kDriverSettings) {
        if (setting.item == item) return this->*setting.inForce == toggle::kOn;
    }
    return std::nullopt;
}

std::optional<UIRegDefaults> ReadUIRegDefaults(const ConverterContext& context) {
    UIRegDefaults values;
    const auto missing = QueryDriverSettings(context, values);
    if (!missing) return std::nullopt;

    PrinterKey key = DriverKey(context.printerInfo);
    for (const DriverSetting* setting : *missing) {
        values.*setting->inForce = ReadNumber(context.model, setting->item).value_or(0);
        context.store.SetPrinterDwordValue(key, setting->name, values.*setting->inForce);
    }

    key.second = TextOrEmpty(context.printerInfo.pPrinterName);
    const auto client = context.store.QueryPrinterDwordValue(key, stored_value::kPointAndPrintClient);
    values.pointAndPrintClient = client ? *client == 1 : IsRemotePrinterConnection(key.second);
    return values;
}

uint32_t GetStatusMonitorState(HANDLE printer) {
    if (const auto setting = CommuUtil::GetSTMSettingPrinterData(printer)) return *setting;
    CommuUtil::CSTMCtrlInk monitor;
    return monitor.LoadMonitorInfo(printer) && monitor.IsMonitorInstalled() ? 0 : CommuUtil::kMonitorOff;
}

std::optional<InstallDefaultBlob> CInstallDefaultInk::LoadInstallDefaultDevmode(HANDLE printer, Sources sources) {
    if (sources == Sources::kAll) {
        InstallDefaultBlob blob{};
        if (GetPrinterDataBinary(printer, kInstallDefaultValue, &blob, sizeof blob) == ERROR_SUCCESS) return blob;
    }
    for (const DriverFileId id : {DriverFileId::kDevFile, DriverFileId::kPackageDevFile}) {
        auto blob = ReadBlobFile(paths_.GetFilePath(id), id == DriverFileId::kDevFile);
        if (!blob) continue;
        // Every user of the queue reads its printer data: the copy kept there holds no password of the file's.
        KeepSecretsFor(blob->devmode, DevmodeAudience::kDefault);
        if (sources == Sources::kAll) SetPrinterDataBinary(printer, kInstallDefaultValue, BytesOf(*blob));
        return blob;
    }
    return std::nullopt;
}

SDefaultRegData CInstallDefaultInk::GetUIRegDefault(HANDLE printer) {
    SDefaultRegData record{};
    record.version = SDefaultRegData::kVersion;
    record.revision = 1;
    if (model_.HasFunction(fid::kStatusMonitor)) record.monitorSetting = GetStatusMonitorState(printer);
    for (const DriverSetting& setting : kDriverSettings) {
        if (!setting.installed || !model_.HasFunction(setting.item)) continue;
        record.*setting.installed = store_.QueryPrinterDwordValue(DriverKey(printerInfo_), setting.name)
                                        .value_or(model_.GetCurrentElement(setting.item) == toggle::kOn);
    }
    return record;
}

bool CInstallDefaultInk::SetUIRegDefault(HANDLE printer, const SDefaultRegData& record, const ItemFilter& filter,
                                         Target target) {
    if (!printer || record.version != SDefaultRegData::kVersion) return false;
    const auto select = [&](uint32_t item, bool on) {
        model_.SetCurrentElement(item, on ? toggle::kOn : toggle::kOff, {.checkAndPropagate = true});
    };

    bool stored = true;
    for (const uint32_t item : ListItems(model_)) {
        if (!filter.Includes(item)) continue;
        const auto* setting = std::ranges::find(kDriverSettings, item, &DriverSetting::item);
        if (setting != std::end(kDriverSettings) && setting->installed) {
            const uint32_t value = record.*setting->installed;
            if (target == Target::kModel) {
                select(item, value != 0);
            } else if (!store_.SetPrinterDwordValue(DriverKey(printerInfo_), setting->name, value)) {
                stored = false;
            }
        } else if (item == fid::kStatusMonitor && target == Target::kModel) {
            select(item, !(record.monitorSetting & CommuUtil::kMonitorOff));
        } else if (item == fid::kStatusMonitor && !CommuUtil::GetSTMSettingPrinterData(printer)) {
            // Only an administrator can write these, and that another user cannot is no failure.
            CommuUtil::CSTMCtrlInk monitor;
            monitor.SetSTMSetting(printer, record.monitorSetting);
            monitor.SetDefSTM(printer, record.monitorSetting);
        }
    }
    return stored;
}

bool CInstallDefaultInk::ReapplyUIRegDefault(HANDLE printer) {
    const auto blob = LoadInstallDefaultDevmode(printer);
    return blob && SetUIRegDefault(printer, blob->defaults);
}

}  // namespace ConvDev
