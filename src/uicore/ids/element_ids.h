// Element ids that the driver knows by number. A setting's namespace is its name in snake case.
// The sample's model compiler reads this file, so keep to one constant a line inside a plain namespace.
#pragma once

#include <cstdint>

/// Element ids that mean the same in every function.
namespace eid {
constexpr std::uint32_t kValue = 0;                 // the one element of an integer, real or string function
constexpr std::uint32_t kFirstUserDefined = 10000;  // in a rule: any user-defined element
constexpr std::uint32_t kFirstAdminDefined = 20000;
}  // namespace eid

/// Every on/off setting.
namespace toggle {
constexpr std::uint32_t kOff = 0;
constexpr std::uint32_t kOn = 1;
}  // namespace toggle

namespace print_quality {
constexpr std::uint32_t kCustom = 0;
constexpr std::uint32_t kDraft = 1;
constexpr std::uint32_t kLow = 2;
constexpr std::uint32_t kStandard = 3;
constexpr std::uint32_t kHigh = 4;
constexpr std::uint32_t kVivid = 9;  // reported as DMRES_MEDIUM
}  // namespace print_quality

namespace output_color {
constexpr std::uint32_t kMonochrome = 1;
constexpr std::uint32_t kColor = 2;
}  // namespace output_color

/// Also the output paper.
namespace paper_size {
constexpr std::uint32_t kCustom = 256;
}  // namespace paper_size

namespace orientation {
constexpr std::uint32_t kPortrait = 1;
constexpr std::uint32_t kLandscape = 2;
}  // namespace orientation

namespace pages_per_sheet {
constexpr std::uint32_t kOne = 0;
constexpr std::uint32_t kTwo = 1;
constexpr std::uint32_t kFour = 2;
}  // namespace pages_per_sheet

namespace page_order {
constexpr std::uint32_t kRightThenDown = 0;  // four pages
constexpr std::uint32_t kLeftThenDown = 1;
constexpr std::uint32_t kDownThenRight = 2;
constexpr std::uint32_t kDownThenLeft = 3;
constexpr std::uint32_t kLeftToRight = 4;  // two pages
constexpr std::uint32_t kRightToLeft = 5;
constexpr std::uint32_t kTopToBottom = 6;
}  // namespace page_order

namespace poster {
constexpr std::uint32_t kOff = 0;
constexpr std::uint32_t kTwoSheets = 1;
constexpr std::uint32_t kFourSheets = 2;
constexpr std::uint32_t kNineSheets = 3;
constexpr std::uint32_t kSixteenSheets = 4;
}  // namespace poster

namespace poster_guides {
constexpr std::uint32_t kNone = 0;
constexpr std::uint32_t kOverlap = 1;
constexpr std::uint32_t kTrimLines = 2;
}  // namespace poster_guides

namespace two_sided {
constexpr std::uint32_t kOff = 0;
constexpr std::uint32_t kAutomatic = 1;
constexpr std::uint32_t kManual = 2;
}  // namespace two_sided

namespace binding {
constexpr std::uint32_t kLeft = 0;
constexpr std::uint32_t kRight = 1;
constexpr std::uint32_t kTop = 2;
constexpr std::uint32_t kBottom = 3;
}  // namespace binding

namespace zoom {
constexpr std::uint32_t kOff = 0;
constexpr std::uint32_t kFitToPage = 1;
constexpr std::uint32_t kPercent = 2;
}  // namespace zoom

namespace margin_mode {
constexpr std::uint32_t kNormal = 0;
constexpr std::uint32_t kExpanded = 1;
constexpr std::uint32_t kMaximum = 2;
}  // namespace margin_mode

/// Both stamp families.
namespace stamp_number {
constexpr std::uint32_t kNone = 0;
constexpr std::uint32_t kCustom = 9999;  // a built-in stamp that the user changed
}  // namespace stamp_number

namespace stamp_type {
constexpr std::uint32_t kBuiltInText = 1;
constexpr std::uint32_t kText = 2;
constexpr std::uint32_t kPicture = 3;
}  // namespace stamp_type

namespace stamp_position {
constexpr std::uint32_t kFree = 1;
constexpr std::uint32_t kCenter = 2;
constexpr std::uint32_t kTopLeft = 3;
constexpr std::uint32_t kBottomLeft = 4;
constexpr std::uint32_t kTopRight = 5;
constexpr std::uint32_t kBottomRight = 6;
constexpr std::uint32_t kTopCenter = 7;
constexpr std::uint32_t kLeftCenter = 8;
constexpr std::uint32_t kRightCenter = 9;
constexpr std::uint32_t kBottomCenter = 10;
constexpr std::uint32_t kPagePattern = 50;
constexpr std::uint32_t kTilePattern = 51;  // family B only
}  // namespace stamp_position

namespace stamp_color {
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kRed = 1;
constexpr std::uint32_t kGreen = 2;
constexpr std::uint32_t kYellow = 3;
constexpr std::uint32_t kBlue = 4;
constexpr std::uint32_t kMagenta = 5;
constexpr std::uint32_t kCyan = 6;
}  // namespace stamp_color

namespace stamp_layer {
constexpr std::uint32_t kBehind = 0;
constexpr std::uint32_t kFront = 1;
constexpr std::uint32_t kBlended = 2;  // family B only
}  // namespace stamp_layer

namespace color_correction {
constexpr std::uint32_t kAutomatic = 1;
constexpr std::uint32_t kCustom = 2;
}  // namespace color_correction

namespace color_management {
constexpr std::uint32_t kControls = 0;
constexpr std::uint32_t kPhotoEnhance = 1;
constexpr std::uint32_t kIcm = 2;
constexpr std::uint32_t kOff = 4;
}  // namespace color_management

namespace color_mode {
constexpr std::uint32_t kWideGamut = 10;
}  // namespace color_mode

namespace color_adjust_method {
constexpr std::uint32_t kSliders = 1;
constexpr std::uint32_t kCircle = 2;
}  // namespace color_adjust_method

namespace icm_method {
constexpr std::uint32_t kNone = 1;
constexpr std::uint32_t kSystem = 2;
constexpr std::uint32_t kDriver = 3;
constexpr std::uint32_t kDevice = 4;
}  // namespace icm_method

namespace icm_intent {
constexpr std::uint32_t kSaturation = 1;
constexpr std::uint32_t kContrast = 2;
constexpr std::uint32_t kColorimetric = 3;
constexpr std::uint32_t kAbsoluteColorimetric = 4;
}  // namespace icm_intent

namespace display_unit {
constexpr std::uint32_t kMillimeter = 0;
constexpr std::uint32_t kInch = 1;
}  // namespace display_unit

namespace preset {
constexpr std::uint32_t kNone = 0;
}  // namespace preset

namespace job_combining {
constexpr std::uint32_t kOff = 0;
constexpr std::uint32_t kOn = 1;
constexpr std::uint32_t kRestricted = 2;  // the restricted layout mode
constexpr std::uint32_t kCollecting = 3;  // what kOn becomes in the DEVMODE of a device context
}  // namespace job_combining

namespace duplex {
constexpr std::uint32_t kSimplex = 1;
constexpr std::uint32_t kLongEdge = 2;
constexpr std::uint32_t kShortEdge = 3;
}  // namespace duplex

namespace caller_kind {
constexpr std::uint32_t kApplication = 0;
constexpr std::uint32_t kCompanion = 2;              // stamp texts come in the language of fid::kLanguage
constexpr std::uint32_t kCompanionWithLanguage = 3;  // and so does the user interface
constexpr std::uint32_t kPrintTicket = 4;
}  // namespace caller_kind

/// The six places of header and footer.
namespace header_footer_item {
constexpr std::uint32_t kNone = 0;
constexpr std::uint32_t kCopyNumber = 5;
}  // namespace header_footer_item

namespace printer_language {
constexpr std::uint32_t kNone = 0;
constexpr std::uint32_t kRaster = 3;
constexpr std::uint32_t kPhoto = 4;
constexpr std::uint32_t kPage = 8;
constexpr std::uint32_t kRasterV2 = 16;
constexpr std::uint32_t kRasterV3 = 17;
constexpr std::uint32_t kPcl = 32;  // also a bit: set in every PCL variant
constexpr std::uint32_t kPclXl = 33;
}  // namespace printer_language

namespace offset_range {
constexpr std::uint32_t kUnlimited = 0;
}  // namespace offset_range

namespace printer_info_source {
constexpr std::uint32_t kAutomatic = 1;
constexpr std::uint32_t kManual = 2;
constexpr std::uint32_t kUnknown = 3;
}  // namespace printer_info_source

/// Even classes print in monochrome only.
namespace device_class {
constexpr std::uint32_t kColor = 1;
constexpr std::uint32_t kMonochrome = 2;
constexpr std::uint32_t kWideColor = 3;
constexpr std::uint32_t kWideMonochrome = 4;
constexpr std::uint32_t kFineColor = 5;
constexpr std::uint32_t kFineMonochrome = 6;
constexpr std::uint32_t kWideFineColor = 7;
constexpr std::uint32_t kWideFineMonochrome = 8;
}  // namespace device_class

namespace device_option {
constexpr std::uint32_t kPresent = 1;
constexpr std::uint32_t kAbsent = 2;
}  // namespace device_option

/// Values that choose another brand's element names.
namespace vendor_code {
constexpr std::uint32_t kQz = 203;
constexpr std::uint32_t kQzAlternate = 204;
constexpr std::uint32_t kJx = 205;
}  // namespace vendor_code

namespace output_unit {
constexpr std::uint32_t kNone = 0;
constexpr std::uint32_t kStapler = 3;
}  // namespace output_unit

/// Also the duplex document type.
namespace document_type {
constexpr std::uint32_t kUserDefined = 3;
}  // namespace document_type

namespace quiet_mode {
constexpr std::uint32_t kOff = 0;
constexpr std::uint32_t kOn = 1;
constexpr std::uint32_t kQuieter = 2;
}  // namespace quiet_mode

namespace expansion_level {
constexpr std::uint32_t kStandard = 2;
}  // namespace expansion_level

namespace expansion_method {
constexpr std::uint32_t kAutoExpand = 0;
constexpr std::uint32_t kRetainSize = 1;
}  // namespace expansion_method

namespace card_mode {
constexpr std::uint32_t kOff = 0;
constexpr std::uint32_t kTwoSided = 1;
constexpr std::uint32_t kFixedSource = 2;
}  // namespace card_mode

namespace stored_job_kind {
constexpr std::uint32_t kConfidential = 3;
}  // namespace stored_job_kind

namespace printer_model {
constexpr std::uint32_t kUnknown = 0;  // the printer's model name is not to be shown
}  // namespace printer_model
