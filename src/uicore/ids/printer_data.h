// The printer's fixed data: entries of the model's LogPrinterData and UIInfoData, and the bits of its words.
// The sample's model compiler reads this file, so keep to one constant a line inside a plain namespace.
#pragma once

#include <cstdint>

/// Entries of the model's LogPrinterData (their element keyword ids).
namespace log_printer {
constexpr std::uint32_t kPrintRatePpm = 60;
constexpr std::uint32_t kPrintRateUnit = 61;
constexpr std::uint32_t kPrintRate = 62;
constexpr std::uint32_t kBaseResolution = 63;
constexpr std::uint32_t kCapsCommon = 64;
constexpr std::uint32_t kPrinterType = 65;
constexpr std::uint32_t kPrinterYears = 66;
constexpr std::uint32_t kDefaultGamma = 67;
constexpr std::uint32_t kCollateMemory = 68;
constexpr std::uint32_t kCustomDriverVersion = 69;
constexpr std::uint32_t kCapsInk1 = 100;
constexpr std::uint32_t kCapsInk2 = 101;
constexpr std::uint32_t kInkCartridgeInfo = 102;
constexpr std::uint32_t kInkCartridgeDetail = 103;
constexpr std::uint32_t kHeadCalibrationInfo = 104;
constexpr std::uint32_t kBorderlessExpansionInfo = 105;
constexpr std::uint32_t kBorderlessExpansionDetail = 106;
constexpr std::uint32_t kStructVersionIndex = 107;
}  // namespace log_printer

/// Entries of the model's UIInfoData (their element keyword ids).
namespace ui_info {
constexpr std::uint32_t kInstallDmFields = 70;
constexpr std::uint32_t kSubFunction = 71;
constexpr std::uint32_t kApiVersion = 72;
constexpr std::uint32_t kCustomDriverInfo = 73;
constexpr std::uint32_t kCustomModelName = 74;
}  // namespace ui_info

/// Bits of log_printer::kCapsCommon.
namespace caps_common {
constexpr std::uint32_t kBinAdjust = 0x1;
constexpr std::uint32_t kStatusPicture = 0x2;
constexpr std::uint32_t kStatusPictureAlternate = 0x4;
constexpr std::uint32_t kSpecialMargins = 0x80;
constexpr std::uint32_t kPublicPrintQuality = 0x100;
constexpr std::uint32_t kMonochrome2Bpp = 0x200;
constexpr std::uint32_t kKeepsBinding = 0x400;
constexpr std::uint32_t kUnknownPaperIsCustom = 0x800;
constexpr std::uint32_t kReported2000 = 0x2000;
constexpr std::uint32_t kDiscPrinting = 0x4000;
constexpr std::uint32_t kRestrictedLayout = 0x8000;
constexpr std::uint32_t kNoPreviewLaunch = 0x10000;
constexpr std::uint32_t kJobStartNotice = 0x20000;
constexpr std::uint32_t kNoJobCombiningLaunch = 0x40000;
constexpr std::uint32_t kDriverReversesPages = 0x100000;
constexpr std::uint32_t kRegionCode = 0x200000;
constexpr std::uint32_t kDerived1000000 = 0x1000000;
constexpr std::uint32_t kDerived2000000 = 0x2000000;
}  // namespace caps_common

/// Bits of log_printer::kCapsInk1.
namespace caps_ink1 {
constexpr std::uint32_t kHeadIdDefault = 0x2;
constexpr std::uint32_t kCheck20 = 0x4;  // raises the pre-print check 0x20
constexpr std::uint32_t kSheetPreamble = 0x8;
constexpr std::uint32_t kOptionalDuplexUnit = 0x10;
constexpr std::uint32_t kDuplexUnitInstalled = 0x20;
constexpr std::uint32_t kBuiltInDuplex = 0x40;
constexpr std::uint32_t kSinglePageCounter = 0x100;
constexpr std::uint32_t kDuplexUnitSelectable = 0x400;
constexpr std::uint32_t kRasterV2 = 0x1000;
constexpr std::uint32_t kRasterV3 = 0x2000;
constexpr std::uint32_t kInkCheck = 0x20000;
constexpr std::uint32_t kIwfInfo = 0x40000;
constexpr std::uint32_t kPrinterId = 0x80000;
constexpr std::uint32_t kRtInfo = 0x100000;
constexpr std::uint32_t kHighPrecisionId = 0x200000;
constexpr std::uint32_t kSerialNumber = 0x400000;
constexpr std::uint32_t kBandingReduction = 0x800000;  // also installs the status monitor with "/BRS"
constexpr std::uint32_t kIdSheetInfo0 =
    0x10000;  // the printer-ID sheet asks for information 0; 1-3 follow the bits above
constexpr std::uint32_t kDeviceSupport = 0x80;  // the queue is marked "DeviceSupport" when it is installed
}  // namespace caps_ink1

/// Bits of log_printer::kCapsInk2.
namespace caps_ink2 {
constexpr std::uint32_t kDerived1 = 0x1;
constexpr std::uint32_t kCheck200 = 0x8;  // raises the pre-print check 0x200
constexpr std::uint32_t kDiscTrayCheck = 0x20;
constexpr std::uint32_t kCompositeBlack = 0x10000;
constexpr std::uint32_t kBlackOnly = 0x20000;
constexpr std::uint32_t kCheck40000 = 0x40000;
constexpr std::uint32_t kInkInfo = 0x80000;
constexpr std::uint32_t kCheck200000 = 0x100000;
constexpr std::uint32_t kFastMonochrome = 0x200000;
}  // namespace caps_ink2
