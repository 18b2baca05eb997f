// The bits of the flag words that model files give functions, rules and elements.
// The sample's model compiler reads this file, so keep to one constant a line inside a plain namespace.
#pragma once

#include <cstdint>

/// A function's "flag".
namespace function_flag {
constexpr std::uint32_t kNoReset = 0x1;  // the reset button leaves it alone
constexpr std::uint32_t kChainsRecommendations = 0x2;
constexpr std::uint32_t kNotInPresets = 0x4;
constexpr std::uint32_t kHiddenFromPresetList = 0x8;  // left out of the user preset dialog's settings list
constexpr std::uint32_t kListOrder = 0x10;
constexpr std::uint32_t kLockable = 0x20;  // by the function that "forcelock_fid" names
constexpr std::uint32_t kAlwaysRechecked = 0x40;
constexpr std::uint32_t kCountryUnits = 0x80;
constexpr std::uint32_t kDisabledByJobCombining = 0x100;
constexpr std::uint32_t kDisabledByRestrictedLayout = 0x200;
constexpr std::uint32_t kDisabledByTwoSidedCard = 0x400;
constexpr std::uint32_t kDisabledByFixedSourceCard = 0x800;
constexpr std::uint32_t kDisabledOnNetwork = 0x2000;
constexpr std::uint32_t kHiddenOnNetwork = 0x4000;
constexpr std::uint32_t kPrinterInformation = 0x8000;
constexpr std::uint32_t kRegionNames = 0x10000;
constexpr std::uint32_t kOptionalElements = 0x20000;
constexpr std::uint32_t kIgnoresSettingsLock = 0x40000;
constexpr std::uint32_t kPrivateTicketNames = 0x80000;
constexpr std::uint32_t kNamedByModel = 0x100000;
constexpr std::uint32_t kLockableInPresets = 0x200000;
constexpr std::uint32_t kReportsBlockedPreset = 0x400000;
constexpr std::uint32_t kSharesElements = 0x800000;
constexpr std::uint32_t kLogicalByDevice = 0x1000000;
constexpr std::uint32_t kDefaultByDevice = 0x2000000;
constexpr std::uint32_t kSharesUserElements = 0x4000000;
constexpr std::uint32_t kNoApplyButton = 0x8000000;
constexpr std::uint32_t kLogicalByInputBin = 0x40000000;
constexpr std::uint32_t kDefaultRecommends = 0x80000000;
}  // namespace function_flag

/// Bits that mean something else in the "flag" of a UI-only id.
namespace ui_function_flag {
constexpr std::uint32_t kDisabledWithoutAdmin = 0x10000;
constexpr std::uint32_t kHiddenWithoutAdmin = 0x20000;
}  // namespace ui_function_flag

/// A rule's "flag", and an element's "skipprohibit_case" (whose high half has one bit for each input bin).
namespace prohibit_flag {
constexpr std::uint32_t kForcible = 0x1;
constexpr std::uint32_t kSkipForAutoDuplex = 0x100;
constexpr std::uint32_t kSkipForBorderless = 0x200;
constexpr std::uint32_t kSkipCases = 0xFF00;
constexpr std::uint32_t kSkipBins = 0xFFFF0000;
}  // namespace prohibit_flag

/// The "flag" of a media type.
namespace media_flag {
constexpr std::uint32_t kCheck400000 = 0x1;  // raises the pre-print check 0x400000
constexpr std::uint32_t kFastMonochrome = 0x2;
constexpr std::uint32_t kCompositeBlack = 0x4;
constexpr std::uint32_t kNeedsColorInk = 0x8;
constexpr std::uint32_t kCheck80000 = 0x10;
constexpr std::uint32_t kCheck80000Exempt = 0x20;
constexpr std::uint32_t kRecommendsInputBin = 0x40;
constexpr std::uint32_t kRefusesFlaggedBin = 0x80;
constexpr std::uint32_t kDerived100 = 0x100;
constexpr std::uint32_t kDerived200 = 0x200;
constexpr std::uint32_t kDerived400 = 0x400;
constexpr std::uint32_t kBandingReduction = 0x2000;
constexpr std::uint32_t kManualFeed = 0x10000;
constexpr std::uint32_t kSubLevel = 0x1000000;  // the resolution's "sub_level" replaces its "level"
}  // namespace media_flag

/// The "flag" of a paper size.
namespace paper_flag {
constexpr std::uint32_t kNormalMarginsOnly = 0x4;
constexpr std::uint32_t kDerived100 = 0x100;
constexpr std::uint32_t kDerived200 = 0x200;
constexpr std::uint32_t kDerived400 = 0x400;
constexpr std::uint32_t kBandingReduction = 0x2000;
constexpr std::uint32_t kManualFeed = 0x10000;
constexpr std::uint32_t kSpecialMargins = 0x80000;
constexpr std::uint32_t kEnvelope = 0x100000;
constexpr std::uint32_t kFedRotated = 0x200000;
constexpr std::uint32_t kRecommendsInputBin = 0x800000;
}  // namespace paper_flag

/// The "flag" of an input bin.
namespace bin_flag {
constexpr std::uint32_t kCheck80000Exempt = 0x4;
constexpr std::uint32_t kCheck80000ExemptBorderless = 0x8;
constexpr std::uint32_t kDisc = 0x40;
constexpr std::uint32_t kRefusedByFlaggedMedia = 0x80;
constexpr std::uint32_t kManualFeed = 0x10000;
constexpr std::uint32_t kAlwaysInstalled = 0x4000000;
constexpr std::uint32_t kDisplayPaperNames = 0x10000000;
}  // namespace bin_flag

/// The "flag" of a resolution.
namespace resolution_flag {
constexpr std::uint32_t kCompositeBlack = 0x4;
constexpr std::uint32_t kCheck80000Exempt = 0x20;
constexpr std::uint32_t kBandingReduction = 0x40;
}  // namespace resolution_flag

/// The "flag" of an output colour.
namespace color_flag {
constexpr std::uint32_t kFastMonochrome = 0x10000;
}  // namespace color_flag

/// The "flag" of a quiet mode.
namespace quiet_mode_flag {
constexpr std::uint32_t kFastFeed = 0x1;
}  // namespace quiet_mode_flag

/// Bits of fid::kChangeFlags.
namespace change_flag {
constexpr std::uint32_t kQuietMode = 0x20000;
constexpr std::uint32_t kQuieterMode = 0x80000;
}  // namespace change_flag

/// Where an additional function (481-500) is stored.
namespace afdata_type {
constexpr std::uint32_t kDevmode = 1;
constexpr std::uint32_t kPropertyData = 10;
}  // namespace afdata_type

/// Bits of an input bin's "flag" that choose the printer's picture.
namespace bin_picture_flag {
constexpr std::uint32_t kRearFeed = 0x100000;
constexpr std::uint32_t kAlternateRearFeed = 0x400000;
constexpr std::uint32_t kSecondFeed = 0x3000000;
}  // namespace bin_picture_flag

/// Bits of the change flags that the quiet-mode controls keep.
namespace quiet_change_flag {
constexpr std::uint32_t kQuiet = 0x20000;
constexpr std::uint32_t kQuieter = 0x80000;
}  // namespace quiet_change_flag

/// The bit of an input bin's or a media type's "flag" that marks a pairing that the printer refuses.
namespace paper_source_flag {
constexpr std::uint32_t kRefusesSpecialMedia = 0x80;
}  // namespace paper_source_flag
