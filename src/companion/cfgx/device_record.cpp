// A tool's record of the device's configuration, turned into the printer's device settings.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "companion/cfgx/editing_session.h"
#include "datamgr/property/property_data.h"
#include "kxui/cfgx.h"
#include "platform/spooler/printer_data.h"
#include "platform/text.h"
#include "uicore/ids.h"

namespace CFGXAPI {
namespace {

/// Paper sources that lie wholly within the record.
constexpr size_t kSourcesInRecord =
    (sizeof(KX_CFGX_DEVICE) - offsetof(KX_CFGX_DEVICE, sources)) / sizeof(KX_CFGX_PAPER_SOURCE);
static_assert(sizeof(KX_CFGX_DEVICE) == 440 && kSourcesInRecord == ConvDev::kMaxOptionEntries);
static_assert(offsetof(KX_CFGX_DEVICE, valid) == 8 && offsetof(KX_CFGX_DEVICE, modelName) == 24);
static_assert(offsetof(KX_CFGX_DEVICE, options) == 152 && offsetof(KX_CFGX_DEVICE, languages) == 160);
static_assert(offsetof(KX_CFGX_DEVICE, modelCode) == 164 && offsetof(KX_CFGX_DEVICE, vendorCode) == 168);
static_assert(offsetof(KX_CFGX_DEVICE, units) == 172 && offsetof(KX_CFGX_DEVICE, memory) == 176);
static_assert(offsetof(KX_CFGX_DEVICE, sourceCount) == 180 && offsetof(KX_CFGX_DEVICE, sources) == 184);
static_assert(offsetof(KX_CFGX_DEVICE, information) == 352);
static_assert(sizeof(KX_CFGX_PAPER_SOURCE) == 16 && offsetof(KX_CFGX_PAPER_SOURCE, flags) == 4 &&
              offsetof(KX_CFGX_PAPER_SOURCE, eid) == 8);

namespace option_bit {
constexpr uint32_t kClass = 0x13;
constexpr uint32_t kDeviceOption = 0x4;
constexpr uint32_t kCategory = 0x8;
}  // namespace option_bit

namespace information_bit {
constexpr uint32_t kKnown = 0x1;
constexpr uint32_t kFromDevice = 0x2;
}  // namespace information_bit

constexpr struct {
    uint32_t bits;
    uint32_t deviceClass;
} kDeviceClasses[] = {
    {0x00, device_class::kMonochrome},         {0x01, device_class::kColor},
    {0x02, device_class::kWideMonochrome},     {0x03, device_class::kWideColor},
    {0x10, device_class::kFineMonochrome},     {0x11, device_class::kFineColor},
    {0x12, device_class::kWideFineMonochrome}, {0x13, device_class::kWideFineColor},
};

constexpr struct {
    uint32_t bits;
    uint32_t language;
} kLanguages[] = {
    {0x4, printer_language::kPage},    {0x10, printer_language::kRasterV2}, {0x20, printer_language::kRasterV3},
    {0x200, printer_language::kPclXl}, {0x100, printer_language::kPcl},
};

/// Either of the two lowest language bits makes the printer a photo printer, whatever else it speaks.
constexpr uint32_t kPhotoLanguageBits = 0x3;

uint32_t DefaultLanguage(uint32_t bits) {
    if (bits & kPhotoLanguageBits) return printer_language::kPhoto;
    for (const auto& [bit, language] : kLanguages) {
        if (bits & bit) return language;
    }
    return printer_language::kNone;
}

uint32_t OutputUnit(uint32_t units) {
    for (uint32_t bit = 8; bit < 16; ++bit) {
        if (units & (1u << bit)) return bit - 8 + 1;
    }
    return 0;
}

}  // namespace

int CConfigCustomAPICommon::ApplyDeviceRecord(DataMgr::CDataManagerInk& printerHub, int mode, const void* data) {
    KX_CFGX_DEVICE record;
    std::memcpy(&record, data, sizeof record);  // nothing past the record is read
    const uint32_t valid = record.valid;
    if ((valid & KX_CFGX_DEVICE_SOURCES) && record.sourceCount > ConvDev::kMaxOptionEntries) return KX_CFGX_FAILED;
    UICore::CUICoreDataValidater* model = printerHub.GetUICore();
    if (!model) return KX_CFGX_FAILED;

    const std::wstring name(BoundedText(record.modelName));
    if (SetPrinterDataString(printerHub.GetPrinterHandle(), ConvDev::kModelNameValue, name) != ERROR_SUCCESS) {
        return KX_CFGX_FAILED;
    }

    std::vector<std::pair<Fid, int32_t>> pairs;
    const auto add = [&](Fid fid, uint32_t value) { pairs.emplace_back(fid, static_cast<int32_t>(value)); };
    if (valid & KX_CFGX_DEVICE_OPTIONS) {
        for (const auto& [bits, deviceClass] : kDeviceClasses) {
            if ((record.options & option_bit::kClass) == bits) add(fid::kDeviceClass, deviceClass);
        }
        add(fid::kDeviceOption,
            record.options & option_bit::kDeviceOption ? device_option::kPresent : device_option::kAbsent);
        add(fid::kPrinterCategory, record.options & option_bit::kCategory ? 1 : 2);
    }
    if (valid & KX_CFGX_DEVICE_LANGUAGES) add(fid::kDefaultPrinterLanguage, DefaultLanguage(record.languages));
    if (valid & KX_CFGX_DEVICE_MODEL_CODE) add(fid::kModelCode, record.modelCode);
    if (valid & KX_CFGX_DEVICE_VENDOR_CODE) add(fid::kVendorCode, record.vendorCode);
    if (valid & KX_CFGX_DEVICE_UNITS) {
        add(fid::kDuplexUnit, (record.units & 0x1) ? 1 : 0);
        add(fid::kInstalledUnit162, (record.units & 0x2) ? 1 : 0);
        add(fid::kInstalledUnit163, (record.units & 0x4) ? 1 : 0);
        add(fid::kInstalledUnit165, (record.units & 0x10000) ? 1 : 0);
        add(fid::kOutputUnit, OutputUnit(record.units));
    }
    if (valid & KX_CFGX_DEVICE_MEMORY) add(fid::kPrinterMemory, record.memory);

    std::vector<ConvDev::OptionEntry> options;
    if (valid & KX_CFGX_DEVICE_SOURCES) {
        const std::vector<Eid> bins = model->ElementIds(fid::kInputBin);
        uint32_t installed = 0;
        const size_t count = std::min<size_t>(record.sourceCount, kSourcesInRecord);
        const auto* sources = reinterpret_cast<const KX_CFGX_PAPER_SOURCE*>(reinterpret_cast<const BYTE*>(&record) +
                                                                            offsetof(KX_CFGX_DEVICE, sources));
        for (size_t i = 0; i < count; ++i) {
            KX_CFGX_PAPER_SOURCE source;
            std::memcpy(&source, sources + i, sizeof source);
            const auto bin = std::ranges::find(bins, Eid{source.eid});
            if (bin == bins.end()) continue;
            const auto index = static_cast<uint32_t>(bin - bins.begin());
            if (index < 32) installed |= 1u << index;
            ConvDev::OptionEntry entry{};
            entry.flags = ConvDev::OptionEntry::kValid |
                          (source.flags & (ConvDev::OptionEntry::kHasPaperSize | ConvDev::OptionEntry::kHasMediaType));
            entry.paperSize = source.paperSize;
            entry.mediaType = source.mediaType;
            options.push_back(entry);
        }
        add(fid::kInstalledBins, installed);
    }
    if (record.information & information_bit::kKnown) {
        add(fid::kPrinterInfoSource, record.information & information_bit::kFromDevice ? printer_info_source::kAutomatic
                                                                                       : printer_info_source::kManual);
    } else if (mode == KX_CFGX_UPDATE_DEVICE_BY_TOOL) {
        add(fid::kPrinterInfoSource, printer_info_source::kAutomatic);
    }
    if (mode == KX_CFGX_UPDATE_DEVICE_BY_TOOL) add(fid::kPrinterModel, 1);

    return ApplyDeviceSettings(printerHub, pairs, [&](ConvDev::PropertyData& property) {
        if (valid & KX_CFGX_DEVICE_SOURCES) {
            std::ranges::fill(std::span(property.options), ConvDev::OptionEntry{});
            ConvDev::SetPropertyExtra(property, options);
        }
        if (mode == KX_CFGX_UPDATE_DEVICE_BY_TOOL) {
            ConvDev::SetPropertyFlagWord(
                property, ConvDev::GetPropertyFlagWord(property) | ConvDev::property_flag::kConfiguredByTool);
        }
    });
}

}  // namespace CFGXAPI
