// The printer-property data: the device settings of a queue, kept whole in one printer-data value.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "datamgr/devmode/private_header.h"
#include "platform/bytes.h"

namespace ConvDev {

constexpr wchar_t kDevicePropertyValue[] = L"KXDeviceProperty";
/// The printer data that holds the model's display name, which the device reported or the user chose.
constexpr wchar_t kModelNameValue[] = L"KXMDLNAME";

/// Bits of `PropertyData::lockFlags`.
namespace lock_flag {
constexpr uint32_t kSettings = 0x1;
constexpr uint32_t kStamp = 0x10;
constexpr uint32_t kHeaderFooter = 0x20;
constexpr uint32_t kOutputColor = 0x40;
constexpr uint32_t kTwoSided = 0x80;
constexpr uint32_t kPagesPerSheet = 0x100;
constexpr uint32_t kCopyGuard = 0x200;
constexpr uint32_t kConfidentialJob = 0x400;
}  // namespace lock_flag

/// Bits of `PropertyData::deviceFlags`.
namespace device_flag {
constexpr uint32_t kInfoKnown = 0x1;
constexpr uint32_t kInfoManual = 0x2;
constexpr uint32_t kCarried153Off = 0x8;
constexpr uint32_t kUnit162 = 0x10;
constexpr uint32_t kUnit163 = 0x20;
constexpr uint32_t kDuplexUnit = 0x100;
constexpr uint32_t kUnit165 = 0x200;
}  // namespace device_flag

/// Bits of `PropertyData::lockedJobFlags`.
namespace locked_job_flag {
constexpr uint32_t kConfidentialJob = 0x1;
constexpr uint32_t kNoStoredJob = 0x2;
}  // namespace locked_job_flag

/// Bits of `PropertyData::flagWord`, which belongs to the companion tools.
namespace property_flag {
constexpr uint32_t kNoMonitorCommand = 0x4;
constexpr uint32_t kConfiguredByTool = 0x10;
}  // namespace property_flag

/// One installed optional paper source.
struct OptionEntry {
    static constexpr uint32_t kValid = 0x1;
    static constexpr uint32_t kHasPaperSize = 0x10;
    static constexpr uint32_t kHasMediaType = 0x20;

    uint32_t flags;
    uint16_t reserved4;
    uint16_t paperSize;
    uint16_t mediaType;
    uint8_t reserved10[66];
};

constexpr size_t kMaxOptionEntries = 16;

struct PropertyData {
    PrivateHeader header;
    uint32_t lockFlags;
    uint32_t memory;  ///< in KB
    uint16_t deviceClass;
    uint16_t deviceOption;
    uint16_t defaultPrinterLanguage;
    uint16_t printerCategory;
    uint32_t printerModel;
    uint32_t deviceFlags;
    uint32_t installedBins;
    uint16_t outputUnit;
    uint16_t vendorCode;
    uint16_t modelCode;
    uint16_t maxCopies;
    uint16_t lockedStamp;
    uint16_t lockedHeaderFooter;
    uint8_t lockedHeaderFooterItems[6];
    uint16_t lockedOutputColor;
    uint16_t lockedTwoSided;
    uint16_t lockedPagesPerSheet;
    uint16_t lockedCopyGuard;
    uint16_t lockedJobFlags;
    uint32_t flagWord;
    uint16_t optionCount;  ///< as stored, so it may exceed `kMaxOptionEntries`
    uint16_t reserved118;
    OptionEntry options[kMaxOptionEntries];
    uint8_t reserved1336[28];
    uint8_t second[56];
    uint8_t additional[kAdditionalDataSize];
    uint8_t model[60];
    char endMarker[4];
};

constexpr uint32_t kPropertyDataSize = 1548;
constexpr uint32_t kPropertyDataVersion = 0x150;
constexpr PrivateHeader kPropertyHeader = MakePrivateHeader(kPropertyDataVersion, offsetof(PropertyData, second),
                                                            kPropertyDataSize - offsetof(PropertyData, model));

static_assert(sizeof(PropertyData) == kPropertyDataSize && kPropertyHeader.size == kPropertyDataSize);
static_assert(sizeof(OptionEntry) == 76);
static_assert(offsetof(PropertyData, lockFlags) == 56);
static_assert(offsetof(PropertyData, printerModel) == 72);
static_assert(offsetof(PropertyData, outputUnit) == 84);
static_assert(offsetof(PropertyData, maxCopies) == 90);
static_assert(offsetof(PropertyData, lockedHeaderFooterItems) == 96);
static_assert(offsetof(PropertyData, flagWord) == 112);
static_assert(offsetof(PropertyData, optionCount) == 116);
static_assert(offsetof(PropertyData, options) == 120);
static_assert(offsetof(PropertyData, second) == 1364);
static_assert(offsetof(PropertyData, additional) == 1420);
static_assert(offsetof(PropertyData, model) == 1484);

enum class PropertyClass { kInvalid = 0, kForeign = 1, kDamaged = 2, kValid = 3 };

PropertyClass CheckPropertyData(ByteView data);

/// The queue's record, unchecked; nothing when the value is absent or of another size.
std::optional<PropertyData> ReadStoredPropertyData(HANDLE printer);
/// The queue's record, when it is valid.
std::optional<PropertyData> ReadValidPropertyData(HANDLE printer);
bool WriteStoredPropertyData(HANDLE printer, const PropertyData& data);

/// One device setting by its function id; nothing, or false, for a function that has no field.
std::optional<int32_t> GetPropertyItem(const PropertyData& data, uint32_t item);
bool SetPropertyItem(PropertyData& data, uint32_t item, int32_t value);

inline uint32_t GetPropertyFlagWord(const PropertyData& data) {
    return data.flagWord;
}
inline void SetPropertyFlagWord(PropertyData& data, uint32_t flags) {
    data.flagWord = flags;
}

/// The installed optional paper sources.
std::span<const OptionEntry> GetPropertyExtra(const PropertyData& data);
/// Stores the count and that many entries; none resets the count only. False for more than `kMaxOptionEntries`.
bool SetPropertyExtra(PropertyData& data, std::span<const OptionEntry> options);

}  // namespace ConvDev
