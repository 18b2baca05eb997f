#include "uiproc/dialogs/manual_info/manual_device_data.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "datamgr/conv_dev.h"
#include "datamgr/data_manager.h"
#include "platform/bytes.h"
#include "platform/spooler/printer_data.h"
#include "platform/text.h"
#include "uicore/ids.h"
#include "uiproc/framework/context/setting_value.h"
#include "uiproc/framework/controls/control.h"

namespace UIProc {
namespace {

using UICore::Fid;

/// The core module's values.
constexpr uint32_t kOptionBitsValue = 10;
constexpr uint32_t kInformationRecordValue = 11;
constexpr uint32_t kModelCodeValue = 17;
constexpr uint32_t kVendorCodeValue = 18;

/// Bits of the option-bit word.
constexpr uint32_t kClassBit1 = 0x01;
constexpr uint32_t kClassBit2 = 0x02;
constexpr uint32_t kOptionBit = 0x04;
constexpr uint32_t kCategoryBit = 0x08;
constexpr uint32_t kClassBit3 = 0x10;
/// Function 155's elements 1 to 8, as bits of the word.
constexpr uint32_t kClassBits[] = {kClassBit1,
                                   0,
                                   kClassBit1 | kClassBit2,
                                   kClassBit2,
                                   kClassBit1 | kClassBit3,
                                   kClassBit3,
                                   kClassBit1 | kClassBit2 | kClassBit3,
                                   kClassBit2 | kClassBit3};
constexpr UICore::Eid kPresent = 1;

/// The printer's information record, as the core module fills it.
namespace record {
constexpr size_t kSize = 416;
constexpr size_t kFirstMarker = 8;
constexpr size_t kSecondMarker = 12;
constexpr size_t kOptionBits = 152;
constexpr size_t kUnits = 172;
constexpr size_t kMemory = 176;
constexpr size_t kSourceCount = 180;
constexpr size_t kFirstSource = 184;
constexpr size_t kSourceSize = 16;
constexpr size_t kSourceId = 8;
constexpr size_t kMaxSources = (kSize - kFirstSource) / kSourceSize;
}  // namespace record

/// Bits of the record's unit word.
constexpr uint32_t kUnit164 = 0x01;
constexpr uint32_t kUnit162 = 0x02;
constexpr uint32_t kUnit163 = 0x04;
constexpr uint32_t kUnit165 = 0x10000;
constexpr uint32_t kOutputUnitBits = 0xFF00;

constexpr size_t kModelNameLength = 256;
constexpr size_t kMaxMarkedSources = 16;

}  // namespace

bool LoadCoreModule(DataMgr::CDataManagerInk& hub, uint32_t mode, CommuUtil::CMORVACoreModule& core) {
    const PRINTER_INFO_2W* printer = hub.GetPrinterInfo2();
    const auto* paths = hub.GetFilePathManager();
    const auto path = paths ? paths->GetFilePath(DriverFileId::kMorvaCoreModule) : std::nullopt;
    if (!printer || !path || path->size() >= kPathCapacity) return false;
    return core.Load(std::wstring(TextOrEmpty(printer->pPrinterName)), mode, *path);
}

JobsCheck CheckPrintJobs(CComCtrl& control, const CommuUtil::CMORVACoreModule& core) {
    if (core.PrintJobsExists() != 1) return JobsCheck::kGoOn;
    const int answer = control.ShowControlMessage(printer_model_message::kDeleteJobs);
    if (answer != IDYES && answer != IDOK) return JobsCheck::kKeepSettings;
    core.DeletePrintJobs();
    return JobsCheck::kGoOn;
}

ManualDeviceValues ReadManualDeviceValues(const UICore::CUICore& model) {
    ManualDeviceValues values;
    const auto read = [&model](Fid fid, int32_t& into) { into = SettingValue(model, fid).value_or(into); };
    read(fid::kPrinterInfoSource, values.infoSource);
    read(fid::kPrinterModel, values.model);
    read(fid::kPrinterCategory, values.category);
    read(fid::kDeviceClass, values.deviceClass);
    read(fid::kDeviceOption, values.deviceOption);
    read(fid::kDefaultPrinterLanguage, values.printerLanguage);
    read(fid::kModelCode, values.modelCode);
    read(fid::kVendorCode, values.vendorCode);
    return values;
}

uint32_t OptionBitWord(const UICore::CUICore& model) {
    uint32_t word = 0;
    const auto deviceClass = model.GetCurrentElement(fid::kDeviceClass);
    if (deviceClass && *deviceClass >= 1 && *deviceClass <= std::size(kClassBits)) word |= kClassBits[*deviceClass - 1];
    if (model.GetCurrentElement(fid::kDeviceOption) == kPresent) word |= kOptionBit;
    if (model.GetCurrentElement(fid::kPrinterCategory) == kPresent) word |= kCategoryBit;
    return word;
}

void ExchangeOptionBits(const CommuUtil::CMORVACoreModule& core, UICore::CUICore& model, ManualDeviceValues& values,
                        bool withVendorCode) {
    if (core.SetDWORDValue(kOptionBitsValue, 0, OptionBitWord(model)) != 1) return;
    DWORD code = 0;
    if (core.GetDWORDValue(kModelCodeValue, 0, code) == 1) {
        values.modelCode = static_cast<int32_t>(code);
        model.SetIntegerValue(fid::kModelCode, values.modelCode);
    }
    if (withVendorCode && core.GetDWORDValue(kVendorCodeValue, 0, code) == 1) {
        values.vendorCode = static_cast<int32_t>(code);
        model.SetIntegerValue(fid::kVendorCode, values.vendorCode);
    }
}

bool WriteManualPropertyData(DataMgr::CDataManagerInk& hub, const ManualDeviceValues& values) {
    const HANDLE printer = hub.GetPrinterHandle();
    UICore::CUICoreDataValidater* model = hub.GetUICore();
    ConvDev::CConvProp* properties = hub.GetConvProp();
    if (!printer || !model || !properties) return false;
    auto data = ConvDev::ReadStoredPropertyData(printer);
    if (!data || ConvDev::CheckPropertyData(BytesOf(*data)) != ConvDev::PropertyClass::kValid) {
        data = properties->BuildPropertyData();
    }
    const std::pair<Fid, int32_t> gathered[] = {
        {fid::kPrinterInfoSource, values.infoSource}, {fid::kPrinterModel, values.model},
        {fid::kPrinterCategory, values.category},     {fid::kDeviceClass, values.deviceClass},
        {fid::kDeviceOption, values.deviceOption},    {fid::kDefaultPrinterLanguage, values.printerLanguage},
        {fid::kModelCode, values.modelCode},          {fid::kVendorCode, values.vendorCode},
    };
    for (const auto& [fid, value] : gathered) ConvDev::SetPropertyItem(*data, fid, value);
    for (const Fid fid : {fid::kDuplexUnit, fid::kInstalledUnit162, fid::kInstalledUnit163, fid::kInstalledUnit165,
                          fid::kPrinterMemory, fid::kInstalledBins}) {
        if (const auto value = SettingValue(*model, fid)) ConvDev::SetPropertyItem(*data, fid, *value);
    }
    // The optional sources that an earlier report listed are no longer known.
    data->optionCount = 0;
    if (const auto unit = SettingValue(*model, fid::kOutputUnit))
        ConvDev::SetPropertyItem(*data, fid::kOutputUnit, *unit);
    return ConvDev::WriteStoredPropertyData(printer, *data);
}

bool WriteModelName(HANDLE printer, std::wstring_view name) {
    std::wstring padded(name.substr(0, kModelNameLength - 1));
    padded.resize(kModelNameLength, L'\0');
    return SetPrinterDataValue(printer, ConvDev::kModelNameValue, REG_SZ,
                               ViewOf(padded.data(), padded.size() * sizeof(wchar_t))) == ERROR_SUCCESS;
}

uint32_t InstalledSourceMask(std::span<const PaperSourceEntry> sources, size_t count,
                             std::optional<std::span<const uint16_t>> reportedIds) {
    // Without ids the count alone tells how many are fitted, and it needs no entries of the record.
    const size_t limit = reportedIds ? count : std::min(count, kMaxMarkedSources);
    uint32_t mask = 0;
    size_t taken = 0;
    for (size_t i = 0; i < sources.size() && i < 32; ++i) {
        bool installed = sources[i].alwaysInstalled;
        if (!installed && taken < limit) {
            installed = !reportedIds || std::ranges::count(*reportedIds, sources[i].eid) != 0;
            if (installed) ++taken;
        }
        if (installed) mask |= 1u << i;
    }
    return mask;
}

bool ApplyPrinterInfoRecord(const CommuUtil::CMORVACoreModule& core, UICore::CUICore& model) {
    Bytes buffer(record::kSize, 0);
    for (const size_t marker : {record::kFirstMarker, record::kSecondMarker}) {
        std::fill_n(buffer.begin() + static_cast<std::ptrdiff_t>(marker), sizeof(uint32_t), uint8_t{0xFF});
    }
    if (core.GetStructValue(kInformationRecordValue, 0, buffer) == 0) return false;
    const ByteReader reader(buffer);
    const uint32_t units = reader.At<uint32_t>(record::kUnits).value_or(0);
    const uint32_t optionBits = reader.At<uint32_t>(record::kOptionBits).value_or(0);
    const size_t count = reader.At<uint32_t>(record::kSourceCount).value_or(0);
    // A count beyond what the record can hold reads only the entries that it holds.
    std::vector<uint16_t> reported;
    for (size_t j = 0; j < std::min(count, record::kMaxSources); ++j) {
        reported.push_back(
            reader.At<uint16_t>(record::kFirstSource + record::kSourceSize * j + record::kSourceId).value_or(0));
    }

    std::vector<PaperSourceEntry> sources;
    for (const UICore::Eid eid : model.ElementIds(fid::kInputBin, UICore::EnumMode::kWithOptional)) {
        const auto flag = model.ElementAttribute(fid::kInputBin, eid, UICore::Attr::kFlag).value_or(0);
        sources.push_back({eid, (static_cast<uint32_t>(flag) & bin_flag::kAlwaysInstalled) != 0});
    }
    const bool byId = (optionBits & kCategoryBit) != 0;
    const uint32_t mask =
        InstalledSourceMask(sources, count, byId ? std::optional<std::span<const uint16_t>>(reported) : std::nullopt);

    const auto present = [units](uint32_t bit) { return (units & bit) ? 1u : 0u; };
    const uint32_t outputBits = (units & kOutputUnitBits) >> 8;
    const uint32_t outputUnit = outputBits ? 1 + static_cast<uint32_t>(std::countr_zero(outputBits)) : 0;
    model.SetCurrentElement(fid::kDuplexUnit, present(kUnit164));
    model.SetCurrentElement(fid::kInstalledUnit162, present(kUnit162));
    model.SetCurrentElement(fid::kInstalledUnit163, present(kUnit163));
    model.SetCurrentElement(fid::kInstalledUnit165, present(kUnit165));
    model.SetCurrentElement(fid::kOutputUnit, outputUnit);
    model.SetIntegerValue(fid::kPrinterMemory, static_cast<int32_t>(reader.At<uint32_t>(record::kMemory).value_or(0)));
    model.SetIntegerValue(fid::kInstalledBins, static_cast<int32_t>(mask));
    return true;
}

}  // namespace UIProc
