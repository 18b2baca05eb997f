/*
 * Defines where the printer-property record keeps each device setting, and reads, checks and
 * writes that record at the printer. One table ties items to fields or to bits of a flag word, and
 * GetPropertyItem and SetPropertyItem both work from it, so a new setting needs one row for both
 * directions. The list of options lies outside the table and has its own pair of functions. A
 * record read from the printer is raw until CheckPropertyData has classified it.
 */
#include "datamgr/property/property_data.h"

#include "datamgr/items/item_codec.h"
#include "platform/spooler/printer_data.h"
#include "uicore/ids.h"

namespace ConvDev {
namespace {

#define FIELD(member) KX_FIELD(PropertyData, member)

constexpr Field kDevice = FIELD(deviceFlags);
constexpr Field kLocks = FIELD(lockFlags);

// An inverted bit: clear stands for 1 and set for 0, so a record whose flag word is 0 gives 1 for
// such an item.
constexpr BitStates kZeroSets{.clear = 1, .first = 0, .both = 0, .otherwise = BitStates::kClear};
// Two bits hold three states: neither is unknown, the first alone is automatic, both together are
// manual.
constexpr BitStates kInfoSourceStates{.clear = printer_info_source::kUnknown,
                                      .first = printer_info_source::kAutomatic,
                                      .both = printer_info_source::kManual,
                                      .otherwise = BitStates::kBoth};

// An item without a row here is not found by the two item functions below. Several rows share a
// flag word, each with its own bits, so a new row must take bits that no other row of that word
// uses.
constexpr ItemRow kItems[] = {
    NumberRow(fid::kPrinterMemory, FIELD(memory)),
    TwoBitRow(fid::kPrinterInfoSource, kDevice, device_flag::kInfoKnown, device_flag::kInfoManual, kInfoSourceStates),
    BitRow(fid::kCarried153, kDevice, device_flag::kCarried153Off, kZeroSets),
    NumberRow(fid::kPrinterModel, FIELD(printerModel)),
    NumberRow(fid::kDeviceClass, FIELD(deviceClass)),
    NumberRow(fid::kDeviceOption, FIELD(deviceOption)),
    NumberRow(fid::kDefaultPrinterLanguage, FIELD(defaultPrinterLanguage)),
    NumberRow(fid::kPrinterCategory, FIELD(printerCategory)),
    NumberRow(fid::kModelCode, FIELD(modelCode)),
    NumberRow(fid::kVendorCode, FIELD(vendorCode)),
    BitRow(fid::kInstalledUnit162, kDevice, device_flag::kUnit162),
    BitRow(fid::kInstalledUnit163, kDevice, device_flag::kUnit163),
    BitRow(fid::kDuplexUnit, kDevice, device_flag::kDuplexUnit),
    BitRow(fid::kInstalledUnit165, kDevice, device_flag::kUnit165),
    NumberRow(fid::kInstalledBins, FIELD(installedBins)),
    NumberRow(fid::kOutputUnit, FIELD(outputUnit)),
    BitRow(fid::kSettingsLock, kLocks, lock_flag::kSettings),
    BitRow(fid::kHeaderFooterLock, kLocks, lock_flag::kHeaderFooter),
    NumberRow(fid::kLockedHeaderFooter, FIELD(lockedHeaderFooter)),
    NumberRow(fid::kLockedHeaderLeft, FIELD(lockedHeaderFooterItems[0])),
    NumberRow(fid::kLockedHeaderCenter, FIELD(lockedHeaderFooterItems[1])),
    NumberRow(fid::kLockedHeaderRight, FIELD(lockedHeaderFooterItems[2])),
    NumberRow(fid::kLockedFooterLeft, FIELD(lockedHeaderFooterItems[3])),
    NumberRow(fid::kLockedFooterCenter, FIELD(lockedHeaderFooterItems[4])),
    NumberRow(fid::kLockedFooterRight, FIELD(lockedHeaderFooterItems[5])),
    BitRow(fid::kOutputColorLock, kLocks, lock_flag::kOutputColor),
    NumberRow(fid::kLockedOutputColor, FIELD(lockedOutputColor)),
    BitRow(fid::kTwoSidedLock, kLocks, lock_flag::kTwoSided),
    NumberRow(fid::kLockedTwoSided, FIELD(lockedTwoSided)),
    BitRow(fid::kPagesPerSheetLock, kLocks, lock_flag::kPagesPerSheet),
    NumberRow(fid::kLockedPagesPerSheet, FIELD(lockedPagesPerSheet)),
    BitRow(fid::kStampLock, kLocks, lock_flag::kStamp),
    NumberRow(fid::kLockedStamp, FIELD(lockedStamp)),
    BitRow(fid::kCopyGuardLock, kLocks, lock_flag::kCopyGuard),
    NumberRow(fid::kLockedCopyGuard, FIELD(lockedCopyGuard)),
    BitRow(fid::kConfidentialJobLock, kLocks, lock_flag::kConfidentialJob),
    BitRow(fid::kLockedConfidentialJob, FIELD(lockedJobFlags), locked_job_flag::kConfidentialJob),
    BitRow(fid::kLockedNoStoredJob, FIELD(lockedJobFlags), locked_job_flag::kNoStoredJob),
};
// Rows stand in ascending order of their items, and one added out of place stops the build. Two
// rows for the same item would still pass, since equal neighbours count as sorted.
static_assert(std::ranges::is_sorted(kItems, {}, &ItemRow::item));

#undef FIELD

/// The model counts memory in MB, the record in KB.
constexpr uint32_t ScaleOf(uint32_t item) {
    // The result is unsigned, which makes the arithmetic of both item functions unsigned too.
    return item == fid::kPrinterMemory ? 1024 : 1;
}

}  // namespace

PropertyClass CheckPropertyData(ByteView data) {
    // The size is tested before the header is read, so a buffer that is too short is never looked
    // into.
    if (data.size() < kPropertyDataSize) return PropertyClass::kInvalid;
    const PrivateHeader header = *ByteReader(data).At<PrivateHeader>(0);
    // A larger size in the header is still accepted here; a smaller one or another version makes
    // the record foreign, whatever the rest of the header holds.
    if (header.size < kPropertyDataSize || header.version != kPropertyDataVersion) return PropertyClass::kForeign;
    return header.HasCommonLayoutOf(kPropertyHeader) ? PropertyClass::kValid : PropertyClass::kDamaged;
}

std::optional<PropertyData> ReadStoredPropertyData(HANDLE printer) {
    // Zeroed first, so bytes that the call does not fill read as 0. The content is not checked
    // here.
    PropertyData data{};
    if (GetPrinterDataBinary(printer, kDevicePropertyValue, &data, sizeof data) != ERROR_SUCCESS) return std::nullopt;
    return data;
}

std::optional<PropertyData> ReadValidPropertyData(HANDLE printer) {
    const auto data = ReadStoredPropertyData(printer);
    // A record that is missing, unreadable, foreign or damaged gives the same empty answer; a
    // caller that must tell them apart needs the two steps separately.
    return data && CheckPropertyData(BytesOf(*data)) == PropertyClass::kValid ? data : std::nullopt;
}

bool WriteStoredPropertyData(HANDLE printer, const PropertyData& data) {
    return SetPrinterDataBinary(printer, kDevicePropertyValue, BytesOf(data)) == ERROR_SUCCESS;
}

std::optional<int32_t> GetPropertyItem(const PropertyData& data, uint32_t item) {
    const ItemRow* row = FindRow(kItems, item);
    if (!row) return std::nullopt;
    // Memory is rounded down to whole MB: 1536 KB gives 1. With a scale of 1 the bits pass through
    // unchanged, so a stored -1 comes back as -1.
    return static_cast<uint32_t>(Decode(BytesOf(data), *row)) / ScaleOf(item);
}

bool SetPropertyItem(PropertyData& data, uint32_t item, int32_t value) {
    const ItemRow* row = FindRow(kItems, item);
    // 64 MB is stored as 65536. From 2097152 MB the product no longer fits a signed number, but
    // the unsigned division on reading still restores it, up to 4194303 MB.
    if (row) Encode(WritableBytesOf(data), *row, static_cast<int32_t>(value * ScaleOf(item)));
    return row != nullptr;
}

// The span points into `data`, which must outlive it.
std::span<const OptionEntry> GetPropertyExtra(const PropertyData& data) {
    // The count comes from the record and may exceed the array, so it is cut to the array's
    // capacity.
    return std::span(data.options).first(std::min<size_t>(data.optionCount, kMaxOptionEntries));
}

bool SetPropertyExtra(PropertyData& data, std::span<const OptionEntry> options) {
    // Too long a list is refused whole, before anything in the record changes.
    if (options.size() > kMaxOptionEntries) return false;
    data.optionCount = static_cast<uint16_t>(options.size());
    // Entries behind the new count keep their old content, but GetPropertyExtra no longer shows
    // them.
    std::ranges::copy(options, data.options);
    return true;
}

}  // namespace ConvDev
