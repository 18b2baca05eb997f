// The numbers that model files and the driver agree on: function ids, well-known element ids and flag bits.
//
// A "carried" setting is stored in the DEVMODE for the rendering side and means nothing to this module.
// The sample's model compiler reads this file, so keep to one constant a line inside a plain namespace.
#pragma once

#include <cstdint>

// Function ids

/// Every setting. 1-149, 201-249 and 411-459 travel in the DEVMODE, 151-200 in the printer-property data.
namespace fid {
constexpr std::uint32_t kMediaType = 1;
constexpr std::uint32_t kCarried2 = 2;
constexpr std::uint32_t kPrintQuality = 3;
constexpr std::uint32_t kCarried4 = 4;
constexpr std::uint32_t kResolution = 5;
constexpr std::uint32_t kOutputColor = 6;
constexpr std::uint32_t kInputBin = 7;
constexpr std::uint32_t kCarried8 = 8;
constexpr std::uint32_t kPaperSize = 9;
constexpr std::uint32_t kCustomWidthMm = 10;     // 0.1 mm
constexpr std::uint32_t kCustomLengthMm = 11;    // 0.1 mm
constexpr std::uint32_t kCustomWidthInch = 12;   // 0.01 inch
constexpr std::uint32_t kCustomLengthInch = 13;  // 0.01 inch
constexpr std::uint32_t kCopies = 14;
constexpr std::uint32_t kCollate = 15;
constexpr std::uint32_t kOrientation = 16;
constexpr std::uint32_t kReverseOrder = 17;
constexpr std::uint32_t kRotate180 = 18;
constexpr std::uint32_t kMirrorImage = 19;
constexpr std::uint32_t kPagesPerSheet = 20;
constexpr std::uint32_t kPageOrder = 21;  // how the pages of one sheet follow each other
constexpr std::uint32_t kPageBorders = 22;
constexpr std::uint32_t kPoster = 23;
constexpr std::uint32_t kPosterSkippedTiles = 24;  // bit i: tile i is not printed
constexpr std::uint32_t kPosterGuides = 25;
constexpr std::uint32_t kTwoSided = 26;
constexpr std::uint32_t kBinding = 27;
constexpr std::uint32_t kBindingMargin = 28;
constexpr std::uint32_t kBackBindingMargin = 29;
constexpr std::uint32_t kStartOnBackSide = 30;
constexpr std::uint32_t kBooklet = 31;
constexpr std::uint32_t kBookletMethod = 32;
constexpr std::uint32_t kCarried33 = 33;
constexpr std::uint32_t kZoom = 34;
constexpr std::uint32_t kOutputPaper = 35;
constexpr std::uint32_t kZoomPercent = 36;
constexpr std::uint32_t kZoomCentered = 37;
constexpr std::uint32_t kCarried38 = 38;
constexpr std::uint32_t kMarginMode = 39;

constexpr std::uint32_t kStamp = 40;  // stamp family A
constexpr std::uint32_t kStampText = 41;
constexpr std::uint32_t kStampPicturePath = 42;
constexpr std::uint32_t kStampType = 43;
constexpr std::uint32_t kStampPosition = 44;
constexpr std::uint32_t kStampOffsetX = 45;
constexpr std::uint32_t kStampOffsetY = 46;
constexpr std::uint32_t kStampSize = 47;
constexpr std::uint32_t kStampDensity = 48;
constexpr std::uint32_t kStampAngle = 49;
constexpr std::uint32_t kStampFont = 50;
constexpr std::uint32_t kStampColor = 51;
constexpr std::uint32_t kStampBold = 52;
constexpr std::uint32_t kStampItalic = 53;
constexpr std::uint32_t kStampUnderline = 54;
constexpr std::uint32_t kStampCircle = 55;
constexpr std::uint32_t kStampFrame = 56;
constexpr std::uint32_t kStampRowGap = 57;
constexpr std::uint32_t kStampCarried58 = 58;
constexpr std::uint32_t kStampCarried59 = 59;
constexpr std::uint32_t kStampCarried60 = 60;
constexpr std::uint32_t kStampCarried61 = 61;
constexpr std::uint32_t kStampLineStep = 62;
constexpr std::uint32_t kStampCarried63 = 63;
constexpr std::uint32_t kStampCarried64 = 64;
constexpr std::uint32_t kStampCarried65 = 65;
constexpr std::uint32_t kStampActive = 66;
constexpr std::uint32_t kStampLayer = 67;
constexpr std::uint32_t kStampFirstPageOnly = 68;
constexpr std::uint32_t kStampUsesUserInfo = 69;  // the text holds the user, computer or address variable
constexpr std::uint32_t kStampUsesCopyNumber = 70;

constexpr std::uint32_t kCarried76 = 76;
constexpr std::uint32_t kCarried77 = 77;
constexpr std::uint32_t kPublicColor = 78;  // mirrors dmColor only
constexpr std::uint32_t kCarried79 = 79;
constexpr std::uint32_t kEmphasizeText = 80;
constexpr std::uint32_t kColorCorrection = 81;
constexpr std::uint32_t kColorManagement = 82;
constexpr std::uint32_t kColorMode = 83;
constexpr std::uint32_t kGamma = 84;
constexpr std::uint32_t kBrightness = 85;
constexpr std::uint32_t kContrast = 86;
constexpr std::uint32_t kSaturation = 87;
constexpr std::uint32_t kCyan = 88;
constexpr std::uint32_t kMagenta = 89;
constexpr std::uint32_t kYellow = 90;
constexpr std::uint32_t kColorAdjustMethod = 91;
constexpr std::uint32_t kColorCircleX = 92;
constexpr std::uint32_t kColorCircleY = 93;
constexpr std::uint32_t kColorDensity = 94;
constexpr std::uint32_t kScene = 95;
constexpr std::uint32_t kCarried96 = 96;
constexpr std::uint32_t kCarried97 = 97;
constexpr std::uint32_t kCarried98 = 98;
constexpr std::uint32_t kCarried99 = 99;
constexpr std::uint32_t kIcmMethod = 100;
constexpr std::uint32_t kInputProfile = 101;
constexpr std::uint32_t kIcmIntent = 102;
constexpr std::uint32_t kOutputProfile = 103;
constexpr std::uint32_t kCarried104 = 104;
constexpr std::uint32_t kFrontOffsetX = 105;
constexpr std::uint32_t kFrontOffsetY = 106;
constexpr std::uint32_t kBackOffsetX = 107;
constexpr std::uint32_t kBackOffsetY = 108;
constexpr std::uint32_t kDisplayUnit = 109;
constexpr std::uint32_t kAdministrator = 110;  // whether the user may administer the printer
constexpr std::uint32_t kPreset = 111;
constexpr std::uint32_t kJobCombining = 112;
constexpr std::uint32_t kPrintPreview = 113;
constexpr std::uint32_t kLanguage = 114;
constexpr std::uint32_t kDuplex = 117;  // mirrors dmDuplex
constexpr std::uint32_t kCallerKind = 118;
constexpr std::uint32_t kChangeFlags = 119;
constexpr std::uint32_t kFixedInputBin = 120;  // when on, applications are offered the current bin only
constexpr std::uint32_t kCarried121 = 121;
constexpr std::uint32_t kCarried122 = 122;
constexpr std::uint32_t kHeaderFooter = 123;
constexpr std::uint32_t kHeaderLeft = 124;
constexpr std::uint32_t kHeaderCenter = 125;
constexpr std::uint32_t kHeaderRight = 126;
constexpr std::uint32_t kFooterLeft = 127;
constexpr std::uint32_t kFooterCenter = 128;
constexpr std::uint32_t kFooterRight = 129;
constexpr std::uint32_t kCarried130 = 130;
constexpr std::uint32_t kSpoolOnClient = 131;  // set when the job needs what only this computer has
constexpr std::uint32_t kPrinterLanguage = 132;
constexpr std::uint32_t kCarried133 = 133;
constexpr std::uint32_t kCarried134 = 134;
constexpr std::uint32_t kInputBinPerPage = 136;
constexpr std::uint32_t kCarried137 = 137;
constexpr std::uint32_t kCarried138 = 138;
constexpr std::uint32_t kCarried139 = 139;
constexpr std::uint32_t kCarried140 = 140;
constexpr std::uint32_t kCarried141 = 141;
constexpr std::uint32_t kOffsetRange = 142;  // its element's "value" bounds binding margins and offsets
constexpr std::uint32_t kCarried143 = 143;
constexpr std::uint32_t kCarriedAngle144 = 144;
constexpr std::uint32_t kCarried145 = 145;
constexpr std::uint32_t kCarried146 = 146;
constexpr std::uint32_t kCarried147 = 147;
constexpr std::uint32_t kCarried148 = 148;
constexpr std::uint32_t kCarried149 = 149;

constexpr std::uint32_t kPrinterMemory = 151;
constexpr std::uint32_t kPrinterInfoSource = 152;
constexpr std::uint32_t kCarried153 = 153;
constexpr std::uint32_t kPrinterModel = 154;
constexpr std::uint32_t kDeviceClass = 155;
constexpr std::uint32_t kDeviceOption = 156;
constexpr std::uint32_t kDefaultPrinterLanguage = 157;
constexpr std::uint32_t kPrinterCategory = 158;
constexpr std::uint32_t kModelCode = 160;
constexpr std::uint32_t kVendorCode = 161;
constexpr std::uint32_t kInstalledUnit162 = 162;
constexpr std::uint32_t kInstalledUnit163 = 163;
constexpr std::uint32_t kDuplexUnit = 164;
constexpr std::uint32_t kInstalledUnit165 = 165;
constexpr std::uint32_t kInstalledBins = 166;  // bit i: the i-th input bin is installed
constexpr std::uint32_t kOutputUnit = 167;
constexpr std::uint32_t kSettingsLock = 170;
constexpr std::uint32_t kHeaderFooterLock = 171;
constexpr std::uint32_t kLockedHeaderFooter = 172;
constexpr std::uint32_t kLockedHeaderLeft = 173;
constexpr std::uint32_t kLockedHeaderCenter = 174;
constexpr std::uint32_t kLockedHeaderRight = 175;
constexpr std::uint32_t kLockedFooterLeft = 176;
constexpr std::uint32_t kLockedFooterCenter = 177;
constexpr std::uint32_t kLockedFooterRight = 178;
constexpr std::uint32_t kOutputColorLock = 179;
constexpr std::uint32_t kLockedOutputColor = 180;
constexpr std::uint32_t kTwoSidedLock = 181;
constexpr std::uint32_t kLockedTwoSided = 182;
constexpr std::uint32_t kPagesPerSheetLock = 183;
constexpr std::uint32_t kLockedPagesPerSheet = 184;
constexpr std::uint32_t kStampLock = 185;
constexpr std::uint32_t kLockedStamp = 186;
constexpr std::uint32_t kCopyGuardLock = 187;
constexpr std::uint32_t kLockedCopyGuard = 188;
constexpr std::uint32_t kConfidentialJobLock = 189;
constexpr std::uint32_t kLockedConfidentialJob = 190;
constexpr std::uint32_t kLockedNoStoredJob = 191;

constexpr std::uint32_t kBidirectional = 201;
constexpr std::uint32_t kFoldedCard = 202;
constexpr std::uint32_t kCarried203 = 203;
constexpr std::uint32_t kDuplexDocumentType = 204;
constexpr std::uint32_t kDuplexDensity = 205;
constexpr std::uint32_t kDuplexDryingTime = 206;
constexpr std::uint32_t kDocumentType = 207;
constexpr std::uint32_t kPrintDensity = 208;
constexpr std::uint32_t kDryingTime = 209;
constexpr std::uint32_t kQuietMode = 210;
constexpr std::uint32_t kFastFeed = 211;
constexpr std::uint32_t kFixRedEye = 212;
constexpr std::uint32_t kBorderless = 213;
constexpr std::uint32_t kExpansionLevel = 214;
constexpr std::uint32_t kExpansionMethod = 215;
constexpr std::uint32_t kCarried216 = 216;
constexpr std::uint32_t kCarried217 = 217;
constexpr std::uint32_t kCarried220 = 220;
constexpr std::uint32_t kProgressMeter = 221;
constexpr std::uint32_t kStatusMonitor = 222;
constexpr std::uint32_t kCarried223 = 223;
constexpr std::uint32_t kCarried225 = 225;
constexpr std::uint32_t kIcmOff = 227;
constexpr std::uint32_t kCheckPaperThickness = 228;
constexpr std::uint32_t kCheckPaperWidth = 230;
constexpr std::uint32_t kMarginModeAlias = 231;  // a recommendation for this id means kMarginMode
constexpr std::uint32_t kCardMode = 232;
constexpr std::uint32_t kCarried233 = 233;
constexpr std::uint32_t kCarried234 = 234;
constexpr std::uint32_t kCarried235 = 235;
constexpr std::uint32_t kCarried236 = 236;
constexpr std::uint32_t kCarried237 = 237;
constexpr std::uint32_t kCarried241 = 241;
constexpr std::uint32_t kCarried242 = 242;
constexpr std::uint32_t kCarried243 = 243;
constexpr std::uint32_t kCarried245 = 245;

constexpr std::uint32_t kMonochromePhoto = 305;
constexpr std::uint32_t kMonochromeContrast = 307;
constexpr std::uint32_t kMonochromeBrightness = 308;
constexpr std::uint32_t kPanelStoredJob = 309;
constexpr std::uint32_t kPanelConfidentialJob = 311;
constexpr std::uint32_t kPanelUserName = 312;
constexpr std::uint32_t kPanelJobName = 313;
constexpr std::uint32_t kPanelPassword = 314;
constexpr std::uint32_t kPanelJobLock = 400;
constexpr std::uint32_t kLockedPanelConfidentialJob = 401;
constexpr std::uint32_t kLockedPanelNoStoredJob = 402;

constexpr std::uint32_t kCopyGuard = 411;  // stamp family B
constexpr std::uint32_t kCopyGuardText = 412;
constexpr std::uint32_t kCopyGuardPosition = 413;
constexpr std::uint32_t kCopyGuardSize = 414;
constexpr std::uint32_t kCopyGuardDensity = 415;
constexpr std::uint32_t kCopyGuardAngle = 416;
constexpr std::uint32_t kCopyGuardFont = 417;
constexpr std::uint32_t kCopyGuardColor = 418;
constexpr std::uint32_t kCopyGuardBold = 419;
constexpr std::uint32_t kCopyGuardItalic = 420;
constexpr std::uint32_t kCopyGuardUnderline = 421;
constexpr std::uint32_t kCopyGuardRowGap = 422;
constexpr std::uint32_t kCopyGuardCarried423 = 423;
constexpr std::uint32_t kCopyGuardCarried424 = 424;
constexpr std::uint32_t kCopyGuardCarried425 = 425;
constexpr std::uint32_t kCopyGuardCarried426 = 426;
constexpr std::uint32_t kCopyGuardLineStep = 427;
constexpr std::uint32_t kCopyGuardCarried428 = 428;
constexpr std::uint32_t kCopyGuardContrast = 429;
constexpr std::uint32_t kCopyGuardCarried430 = 430;
constexpr std::uint32_t kCopyGuardCarried431 = 431;
constexpr std::uint32_t kCopyGuardTileSize = 432;
constexpr std::uint32_t kCopyGuardActive = 433;
constexpr std::uint32_t kCopyGuardLayer = 434;
constexpr std::uint32_t kCopyGuardReverse = 435;
constexpr std::uint32_t kCopyGuardCarried436 = 436;
constexpr std::uint32_t kCopyGuardUsesUserInfo = 437;
constexpr std::uint32_t kCopyGuardUsesCopyNumber = 438;
constexpr std::uint32_t kCopyGuardType = 439;

constexpr std::uint32_t kStoredJob = 441;
constexpr std::uint32_t kStoredJobKind = 442;
constexpr std::uint32_t kConfidentialJob = 443;
constexpr std::uint32_t kJobUserName = 444;
constexpr std::uint32_t kJobName = 445;
constexpr std::uint32_t kJobPassword = 446;
constexpr std::uint32_t kCarried447 = 447;
constexpr std::uint32_t kJobUserNameTyped = 448;  // off: the logon name is used
constexpr std::uint32_t kJobNameTyped = 449;      // off: the document's name is used
constexpr std::uint32_t kAccessControl = 450;
constexpr std::uint32_t kAccessUserName = 451;
constexpr std::uint32_t kAccessPassword = 452;
constexpr std::uint32_t kFormOverlay = 453;
constexpr std::uint32_t kCarried458 = 458;
constexpr std::uint32_t kCarried459 = 459;

// Ids from 501 are no settings: they name entries of the model's UI information.
constexpr std::uint32_t kUpdateShortcut = 501;
constexpr std::uint32_t kWebPortalShortcut = 502;
constexpr std::uint32_t kStatusMonitorShortcut = 503;
constexpr std::uint32_t kAdminElements = 510;  // administrator papers and stamps are saved for every user
constexpr std::uint32_t kTraceLogSettings = 511;
constexpr std::uint32_t kSpoolCaptureSettings = 512;
constexpr std::uint32_t kPrinterPicture = 513;
constexpr std::uint32_t kOpenStatusMonitor = 601;
constexpr std::uint32_t kMonitorPreferences = 602;
constexpr std::uint32_t kNozzleCheck = 604;
constexpr std::uint32_t kHeadCleaning = 605;
constexpr std::uint32_t kHeadAlignment = 606;
constexpr std::uint32_t kInkReplacement = 607;
constexpr std::uint32_t kRollerCleaning = 608;
constexpr std::uint32_t kPanelSettings = 610;
constexpr std::uint32_t kPowerOffTimer = 611;
constexpr std::uint32_t kPrinterId = 613;
constexpr std::uint32_t kSleepTimer = 614;
constexpr std::uint32_t kPowerInkFlush = 615;
constexpr std::uint32_t kUserPaperAutoDuplex = 618;
constexpr std::uint32_t kUserPaperBorderless = 619;
constexpr std::uint32_t kAutoPowerOn = 620;
constexpr std::uint32_t kBorderlessCounter = 621;
}  // namespace fid

/// Bounds, both included, of the groups of function ids.
namespace fid_range {
constexpr std::uint32_t kFirstCommon = 1;
constexpr std::uint32_t kLastCommon = 149;
constexpr std::uint32_t kFirstStamp = 40;
constexpr std::uint32_t kLastStamp = 75;
constexpr std::uint32_t kFirstProperty = 151;
constexpr std::uint32_t kLastStoredProperty = 191;
constexpr std::uint32_t kLastProperty = 200;
constexpr std::uint32_t kFirstInkjet = 201;
constexpr std::uint32_t kLastInkjet = 249;
constexpr std::uint32_t kFirstCopyGuard = 411;
constexpr std::uint32_t kLastCopyGuard = 440;
constexpr std::uint32_t kFirstSecondBlock = 441;
constexpr std::uint32_t kLastSecondBlock = 459;
constexpr std::uint32_t kLastReserved = 480;
constexpr std::uint32_t kFirstAdditional = 481;
constexpr std::uint32_t kLastAdditional = 500;
constexpr std::uint32_t kFirstUiOnly = 501;
}  // namespace fid_range

// Element ids. A setting's namespace is its name in snake case.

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

// Flag bits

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

// The printer's fixed data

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
constexpr std::uint32_t kBandingReduction = 0x800000;
constexpr std::uint32_t kIdSheetInfo0 =
    0x10000;  // the printer-ID sheet asks for information 0; 1-3 follow the bits above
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

/// Messages of the style template that the common controls show.
namespace style_message {
constexpr std::uint32_t kResetToDefaults = 24;
}  // namespace style_message

/// Bits of an input bin's "flag" that choose the printer's picture.
namespace bin_picture_flag {
constexpr std::uint32_t kRearFeed = 0x100000;
constexpr std::uint32_t kAlternateRearFeed = 0x400000;
constexpr std::uint32_t kSecondFeed = 0x3000000;
}  // namespace bin_picture_flag

/// More bits of log_printer::kCapsInk1.
namespace caps_ink1 {
constexpr std::uint32_t kDeviceSupport = 0x80;  // the queue is marked "DeviceSupport" when it is installed
}  // namespace caps_ink1
/// Messages of the style template that the maintenance, utility and printer-information controls show.
namespace device_message {
constexpr std::uint32_t kInkOrderRegionNotice = 20;
constexpr std::uint32_t kValueOutOfRange = 22;
constexpr std::uint32_t kMonitorNotStarted = 26;
constexpr std::uint32_t kSupportNotStarted = 32;
constexpr std::uint32_t kSupportRegionNotice = 33;
constexpr std::uint32_t kMonitorSwitchLocked = 36;
constexpr std::uint32_t kMonitorSwitchOn = 37;
constexpr std::uint32_t kPaperSourceRefused = 49;
constexpr std::uint32_t kPrintStatusSheet = 89;
}  // namespace device_message

/// Bits of the change flags that the quiet-mode controls keep.
namespace quiet_change_flag {
constexpr std::uint32_t kQuiet = 0x20000;
constexpr std::uint32_t kQuieter = 0x80000;
}  // namespace quiet_change_flag

/// The bit of an input bin's or a media type's "flag" that marks a pairing that the printer refuses.
namespace paper_source_flag {
constexpr std::uint32_t kRefusesSpecialMedia = 0x80;
}  // namespace paper_source_flag
/// Messages of the style template that presets raise or show.
namespace preset_message {
constexpr std::uint32_t kBlocked = 77;        // a locked function kept the preset from being applied
constexpr std::uint32_t kNotApplied = 0;      // stands for every message of a refused preset
constexpr std::uint32_t kOverwrite = 4;       // of the user preset dialog
constexpr std::uint32_t kMaximumReached = 5;  // its one argument: the maximum
constexpr std::uint32_t kDelete = 6;
}  // namespace preset_message
