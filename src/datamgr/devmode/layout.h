// The driver's DEVMODE, byte for byte. Applications store it and the renderer reads it, so nothing here may move.
// A "carried" field holds the setting of that function id for the renderer; "reserved" fields are named for their
// offset, start as 0 and are left alone.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "datamgr/devmode/private_header.h"
#include "stamp/stamp_record.h"

namespace ConvDev {

// CheckDevmode wants exactly this value in dmSpecVersion; any other makes the DEVMODE kInvalid,
// before its private part is looked at.
constexpr WORD kSpecVersion = 0x401;
// Stands in two places, dmDriverVersion and the private header's version, and CheckDevmode
// requires both to match.
constexpr WORD kDriverVersion = 0x200;
constexpr WORD kOldDriverVersion = 0x150;

/// The `dmFields` of a model that names none.
constexpr DWORD kStandardFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES |
                                  DM_DEFAULTSOURCE | DM_COLOR | DM_DUPLEX | DM_COLLATE | DM_ICMMETHOD | DM_ICMINTENT |
                                  DM_MEDIATYPE | DM_DITHERTYPE;
// DM_PRINTQUALITY and DM_YRESOLUTION are not in this set, so MergePublicFields leaves
// dmPrintQuality and dmYResolution alone in a target that has just these bits.
static_assert(kStandardFields == 0x07809B0F);

// Expected at offset 2444 in old and current DEVMODEs alike.
constexpr uint32_t kOldSecondBlockMarker = 0xFFFFFFFF;
// Expected at offset 3728, in current DEVMODEs only.
constexpr uint32_t kSecondBlockMarker = 0x88888888;
// Closes the model block, and so the driver's data: at offset 3920 in a current DEVMODE and at
// 2636 in an old one.
constexpr uint32_t kModelBlockMarker = 0x01010101;

struct Margins {
    uint16_t left, top, right, bottom;
    bool operator==(const Margins&) const = default;
};

struct MarginIndexes {
    uint16_t normal, expanded, maximum;
};

/// In tenths of a millimetre.
struct PaperExtent {
    // A4, 210 by 297 mm, is 2100 by 2970. Sixteen bits end at 65535, or 6553.5 mm.
    uint16_t width, length;
};

/// Bits of `CommonBlock::layoutFlags`.
namespace layout_flag {
// Stored DEVMODEs contain these bits, so a changed value would give a saved setting another
// meaning. The bits 0x10, 0x800 and 0x8000 have no name here.
constexpr uint32_t kCollate = 0x1;
constexpr uint32_t kReverseOrder = 0x2;
constexpr uint32_t kRotate180 = 0x4;
constexpr uint32_t kMirrorImage = 0x8;
constexpr uint32_t kLandscape = 0x20;
constexpr uint32_t kZoom = 0x40;
constexpr uint32_t kZoomToFit = 0x80;
constexpr uint32_t kPagesPerSheet = 0x100;
constexpr uint32_t kPageBorders = 0x200;
constexpr uint32_t kPoster = 0x400;
constexpr uint32_t kTwoSided = 0x1000;
constexpr uint32_t kTwoSidedAutomatic = 0x2000;
constexpr uint32_t kStartOnBackSide = 0x4000;
constexpr uint32_t kBooklet = 0x10000;
constexpr uint32_t kBookletMethod = 0x20000;
constexpr uint32_t kStamp = 0x100000;
constexpr uint32_t kStampInFront = 0x200000;
constexpr uint32_t kStampFirstPageOnly = 0x400000;
constexpr uint32_t kStampUsesUserInfo = 0x1000000;
constexpr uint32_t kStampUsesCopyNumber = 0x2000000;
}  // namespace layout_flag

/// Bits of `CommonBlock::pageFlags`.
namespace page_flag {
constexpr uint32_t kSpoolOnClient = 0x2;
constexpr uint32_t kMarginsExpandable = 0x4;
constexpr uint32_t kMaximumMargins = 0x8;
constexpr uint32_t kExpandedMargins = 0x10;
constexpr uint32_t kPrinterCollates = 0x20;
constexpr uint32_t kCarried77 = 0x40;
constexpr uint32_t kCarried458 = 0x80;
constexpr uint32_t kOffsetRange = 0x100000;
constexpr uint32_t kSecondOffsetRange = 0x200000;
}  // namespace page_flag

/// Bits of `CommonBlock::jobFlags`.
namespace job_flag {
constexpr uint32_t kJobCombining = 0x1;
constexpr uint32_t kPrintPreview = 0x2;
constexpr uint32_t kCarried121 = 0x4;
constexpr uint32_t kRestrictedLayout = 0x8;
constexpr uint32_t kManualFeed = 0x10;
constexpr uint32_t kCarried122 = 0x20;
constexpr uint32_t kHeaderFooter = 0x40;
constexpr uint32_t kCarried38 = 0x80;
constexpr uint32_t kCarried38Second = 0x100;
constexpr uint32_t kCarried133 = 0x200;
constexpr uint32_t kCarried134 = 0x400;
constexpr uint32_t kFastMonochrome = 0x800;
constexpr uint32_t kCarried145 = 0x1000;
constexpr uint32_t kCarried146 = 0x2000;
constexpr uint32_t kDerived4000 = 0x4000;
constexpr uint32_t kCarried146First = 0x8000;
constexpr uint32_t kFixedInputBin = 0x10000;
constexpr uint32_t kIgnoresPublicCollate = 0x20000;
constexpr uint32_t kCarried79 = 0x40000;
constexpr uint32_t kCarried143 = 0x100000;
constexpr uint32_t kTransient = 0x200000;  ///< never survives a conversion
constexpr uint32_t kCarried76 = 0x400000;
constexpr uint32_t kCarried76Second = 0x800000;
constexpr uint32_t kCarried148 = 0x1000000;
constexpr uint32_t kCarried147 = 0x2000000;
constexpr uint32_t kCarried245 = 0x4000000;
constexpr uint32_t kCarried149 = 0x8000000;
constexpr uint32_t kCarried149Zero = 0x10000000;
}  // namespace job_flag

/// Bits of `CommonBlock::extFlags`.
namespace ext_flag {
constexpr uint32_t kSpoolerReverses = 0x1;
constexpr uint32_t kSecondMediumQuality = 0x2;  ///< tells the two qualities apart that DMRES_MEDIUM stands for
constexpr uint32_t kPointAndPrint = 0x4;
}  // namespace ext_flag

/// Bits of `CommonBlock::securityFlags`.
namespace security_flag {
// The copy guard uses the same record type as the stamp, but its switches are here and not in
// layoutFlags, and with other values: user info is 0x10 here and 0x1000000 there.
constexpr uint32_t kCopyGuard = 0x1;
constexpr uint32_t kCopyGuardBehind = 0x2;
constexpr uint32_t kCopyGuardBlended = 0x4;
constexpr uint32_t kCopyGuardUsesUserInfo = 0x10;
constexpr uint32_t kCopyGuardUsesCopyNumber = 0x20;
constexpr uint32_t kStoredJob = 0x100;
constexpr uint32_t kCarried447 = 0x200;
constexpr uint32_t kAccessControl = 0x1000;
constexpr uint32_t kHasAccessControl = 0x2000;
}  // namespace security_flag

/// Bits of `CommonBlock::jobNameFlags`.
namespace job_name_flag {
constexpr uint32_t kUserNameTyped = 0x1;
constexpr uint32_t kJobNameTyped = 0x2;
}  // namespace job_name_flag

/// Bits of `CommonBlock::sceneFlags`.
namespace scene_flag {
constexpr uint32_t kCarried98 = 0x1;
constexpr uint32_t kCarried99 = 0x4;
}  // namespace scene_flag

/// Bits of `CommonBlock::renderFlags`.
namespace render_flag {
constexpr uint32_t kEmphasizeText = 0x200;
}  // namespace render_flag

/// Bits of `CommonBlock::profileFlags`.
namespace profile_flag {
constexpr uint32_t kCarried104 = 0x1;
// The flag is in the common block while the values are in ModelBlock::pageExtra. SetPageExtra
// writes the values only; the flag goes through SetFlags1504.
constexpr uint32_t kHasPageExtra = 0x4;
}  // namespace profile_flag

/// Bits of `ModelBlock::speedFlags`.
namespace speed_flag {
constexpr uint32_t kBidirectional = 0x1;
constexpr uint32_t kFastFeed = 0x2;
constexpr uint32_t kQuiet = 0x4;
constexpr uint32_t kQuieter = 0x8;
}  // namespace speed_flag

/// Bits of `ModelBlock::inkjetFlags`.
namespace inkjet_flag {
constexpr uint32_t kBorderless = 0x1;
constexpr uint32_t kFixRedEye = 0x4;
constexpr uint32_t kCarried234 = 0x8;
constexpr uint32_t kCarried223Off = 0x20;
constexpr uint32_t kIcmOff = 0x40;
constexpr uint32_t kCheckPaperThickness = 0x80;
constexpr uint32_t kCheckPaperWidth = 0x100;
constexpr uint32_t kCarried235 = 0x1000;
constexpr uint32_t kCarried236 = 0x2000;
constexpr uint32_t kCarried243 = 0x4000;
constexpr uint32_t kCarried237 = 0x8000;
// job_flag has a kCarried245 too, with the value 0x4000000. Each mask fits only the word that its
// namespace belongs to.
constexpr uint32_t kCarried245 = 0x10000;
}  // namespace inkjet_flag

/// Bits of `ModelBlock::optionFlags`.
namespace option_flag {
constexpr uint32_t kCarried220 = 0x1;
constexpr uint32_t kProgressMeter = 0x4;
constexpr uint32_t kCarried225 = 0x8;
constexpr uint32_t kHasCarried203 = 0x40;
constexpr uint32_t kCardMode = 0x10000;
constexpr uint32_t kCardFixedSource = 0x20000;
constexpr uint32_t kCarried233 = 0x40000;
}  // namespace option_flag

/// Bits of `ModelBlock::derivedFlags`.
namespace derived_flag {
constexpr uint32_t kNextPageExtension = 0x2;
constexpr uint32_t kSecondNextPageExtension = 0x4;
// Not the bit of the same name in job_flag, which is 0x800 in another word.
constexpr uint32_t kFastMonochrome = 0x10000;
// With media flags 0x300 and paper flags 0x100, this bit and kEither200 both apply, which makes
// 0x60000.
constexpr uint32_t kBoth100 = 0x20000;    ///< media and paper have flag 0x100
constexpr uint32_t kEither200 = 0x40000;  ///< media or paper has flag 0x200
constexpr uint32_t kEither400 = 0x80000;
}  // namespace derived_flag

/// Bits of `ModelBlock::gatedFlags`.
namespace gated_flag {
constexpr uint32_t kValid = 0x1;  ///< set by other programs; without it the other bits are not read
// A gatedFlags of 0x20 counts as nothing set, since kValid is missing; 0x21 carries this setting.
constexpr uint32_t kCarried216 = 0x20;
constexpr uint32_t kCarried217 = 0x40;
}  // namespace gated_flag

/// Bits of `ModelBlock::defaultFlags`.
namespace default_flag {
constexpr uint32_t kDuplexSettings = 0x1;
constexpr uint32_t kThickPaperCheck = 0x80;
constexpr uint32_t kOptionalDuplexUnit = 0x200;
constexpr uint32_t kRasterV3DuplexUnit = 0x1000;
}  // namespace default_flag

/// What every printer family has.
struct CommonBlock {
    uint16_t printerLanguage;
    uint16_t language;
    wchar_t driverName[32];
    uint16_t resolutionLevel;
    uint16_t callerKind;
    uint32_t changeFlags;
    // At offset 352. A 0 here makes CheckDevmode answer kDamaged even when the header and all
    // markers are right.
    uint16_t baseResolution;  ///< never 0 in a valid DEVMODE
    uint16_t reserved354;
    uint16_t modelCode;
    uint16_t vendorCode;
    uint32_t lockFlags;  ///< the property data's
    uint16_t mediaType;
    uint16_t carried2;
    uint16_t outputColor;
    uint16_t printQuality;
    uint16_t carried4;
    uint16_t resolution;
    uint16_t resolutionX;
    uint16_t resolutionY;
    uint16_t inputBin;
    uint16_t carried8;
    uint16_t displayUnit;
    uint16_t paperSize;
    PaperExtent paperExtent;
    Margins paperMargins;
    uint16_t customWidthMm;
    uint16_t customLengthMm;
    uint16_t customWidthInch;
    uint16_t customLengthInch;
    uint16_t colorCorrection;
    uint16_t colorManagement;
    uint16_t colorMode;
    uint16_t gamma;
    int16_t brightness;
    int16_t contrast;
    int16_t saturation;
    int16_t cyan;
    int16_t magenta;
    int16_t yellow;
    int16_t colorCircleX;
    int16_t colorCircleY;
    int16_t colorDensity;
    uint16_t colorAdjustMethod;
    // Holds scene at offset 438; without it scene would slide to 436, where stored DEVMODEs do not
    // have it.
    uint16_t reserved436;
    uint16_t scene;
    uint32_t sceneFlags;
    uint32_t carried96;
    uint32_t carried97;
    uint32_t renderFlags;
    uint32_t icmMethod;
    uint32_t icmIntent;
    // Each profile name takes 520 bytes, terminator included, so the two fill offsets 464 to 1503.
    wchar_t inputProfile[260];
    wchar_t outputProfile[260];
    // At offset 1504, the number in the names GetFlags1504 and SetFlags1504.
    uint32_t profileFlags;
    uint32_t layoutFlags;
    uint32_t pageFlags;
    uint16_t zoomPercentX;
    uint16_t zoomPercentY;
    PaperExtent outputPaperExtent;
    Margins outputPaperMargins;
    uint16_t outputPaper;
    uint16_t zoomCentered;
    uint16_t pagesPerSheet;  ///< 0, 2 or 4
    uint16_t pageOrder;
    uint16_t posterCode;
    uint16_t reserved1542;
    // Tiles 0 and 2 alone give 0x5. The word has room for 32 tiles.
    uint32_t posterTiles;  ///< bit i: tile i is printed
    uint32_t posterGuides;
    uint16_t binding;
    int16_t bindingMargin;
    int16_t backBindingMargin;
    uint16_t carried33;
    // The record takes 736 bytes here and again in copyGuard. A change of its size in
    // stamp_record.h would move everything after it, which the asserts on preset and jobPassword
    // catch.
    Stamp::SStampSet stamp;
    // Y comes before X in these offsets, unlike in resolutionX and zoomPercentX with their
    // partners.
    int16_t frontOffsetY;
    int16_t frontOffsetX;
    int16_t backOffsetY;
    int16_t backOffsetX;
    uint32_t preset;
    uint32_t jobFlags;
    uint32_t capsCommon;
    uint32_t extFlags;
    uint16_t duplex;
    // The index is the column, plus 3 for the footer: the header's centre is 1 and the footer's
    // centre is 4.
    uint8_t headerFooterItems[6];  ///< header, then footer; left, centre, right
    uint8_t reserved2328[80];
    uint16_t carriedAngle144;
    uint16_t copies;
    // A mediaFlag of 0x00030001 in the model block goes with 0x0003 here.
    uint16_t mediaFlagHigh;  ///< these five are the high halves of the element flags in the model block
    uint16_t colorFlagHigh;
    uint16_t binFlagHigh;
    uint16_t paperFlagHigh;
    uint16_t resolutionFlagHigh;
    uint16_t outputUnit;
    uint16_t inputBinPerPage;
    uint16_t carried137;
    uint16_t carried140;
    uint16_t carried141;
    uint16_t carried139;
    uint16_t carried138;
    uint32_t reserved2436;
    uint16_t carried459;
    uint16_t baseResolutionCopy;
    // The old second block began at 220 + 2172 = 2392 and was 56 bytes long, so its last four
    // bytes are at 2444. IsIntact still requires the marker here in a current DEVMODE.
    uint32_t oldEndMarker;  ///< where the old version's second block ended
    // From here on the two versions differ. An old DEVMODE has its additional data at 2448 and its
    // model block at 2512, so these fields cannot be read from one through DriverDevmode.
    uint32_t securityFlags;
    Stamp::SStampSet copyGuard;
    uint32_t storedJobKind;
    uint32_t jobNameFlags;
    // Room for four characters and a terminator, 10 bytes in all. WithoutCredentials finds this
    // and the other credentials by offset, even in a damaged DEVMODE.
    wchar_t jobPassword[5];
    uint8_t reserved3206[6];
    wchar_t jobUserName[16];
    wchar_t jobName[16];
    wchar_t accessUserName[16];
    wchar_t accessPassword[21];
    uint8_t reserved3350[6];
    MarginIndexes paperMarginIndexes;
    MarginIndexes outputPaperMarginIndexes;
    // Fills the common block up to offset 3676, where the second block has to start. A field added
    // before it must take its bytes from this array.
    uint8_t reserved3368[308];
};

// Its 56 bytes must equal kSecondBlockSize in MakePrivateHeader, which computes the later offsets
// from that number.
struct SecondBlock {
    uint8_t reserved3676[52];
    uint32_t endMarker;
};

struct Disc {
    uint16_t centerX, centerY, innerRadius, outerRadius;
};

/// Two values that another program of the driver keeps in a DEVMODE whose colour management is off.
struct PageExtra {
    uint16_t first, second;
    bool operator==(const PageExtra&) const = default;
};

/// What only the inkjet family has.
struct ModelBlock {
    // The block is 128 bytes long in both versions, but starts at 3796 in a current DEVMODE and at
    // 2512 in an old one.
    uint32_t capsInk1;
    uint32_t capsInk2;
    uint32_t speedFlags;
    uint32_t inkjetFlags;
    uint32_t optionFlags;
    uint32_t derivedFlags;
    uint32_t gatedFlags;
    uint32_t reserved3824;
    uint16_t expansionLevel;
    uint16_t expansionMethod;
    Margins expansionMargins;
    int16_t carried203;
    uint16_t duplexDocumentType;
    int16_t duplexDensity;
    uint16_t duplexDryingTime;
    uint16_t foldedCard;
    uint16_t documentType;
    int16_t printDensity;
    uint16_t dryingTime;
    uint32_t mediaFlag;  ///< these five are the "flag" attributes of the current elements
    uint32_t colorFlag;
    uint32_t binFlag;
    uint32_t paperFlag;
    uint32_t resolutionFlag;
    uint16_t expansionDataIndex;
    uint16_t structVersionIndex;
    // Bottom comes before top here, while Margins has top first.
    uint16_t bottomMargin;
    uint16_t topMargin;
    Disc disc;
    PageExtra pageExtra;
    uint16_t resolutionIid;
    uint16_t reserved3898;
    uint16_t carried242;
    uint16_t carried241;
    uint32_t defaultFlags;
    uint8_t reserved3908[12];
    uint32_t endMarker;
};

/// Texts in a DEVMODE that came from outside may lack their terminator.
struct DriverDevmode {
    DEVMODEW pub;
    PrivateHeader header;
    CommonBlock common;
    SecondBlock second;
    // Its length goes into the header as additionalSize, and a DEVMODE with another value there is
    // classed as damaged.
    uint8_t additional[kAdditionalDataSize];
    ModelBlock model;
};

// CheckDevmode takes a DEVMODE of at least this many declared bytes for the current layout, and a
// shorter one for the old.
constexpr uint32_t kDevmodeSize = 3924;
constexpr uint32_t kOldDevmodeSize = 2640;
// The private part starts here. CheckDevmode accepts no other dmSize, so the fixed offsets of
// DriverDevmode hold for each DEVMODE that passes.
constexpr uint32_t kPublicSize = 220;
constexpr uint32_t kPrivateSize = kDevmodeSize - kPublicSize;

// The second block is at 3676 - 220 = 3456, the additional data at 3512, the model block at 3576,
// and the end at 3704.
constexpr PrivateHeader kDevmodeHeader =
    MakePrivateHeader(kDriverVersion, offsetof(DriverDevmode, second) - kPublicSize, sizeof(ModelBlock));
// No struct describes the old layout, so its second offset is a literal. From 2172 follow 2228 for
// the additional data, 2292 for the model block and a size of 2420.
constexpr PrivateHeader kOldDevmodeHeader = MakePrivateHeader(kOldDriverVersion, 2172, sizeof(ModelBlock));

// Ties the offsets computed in MakePrivateHeader to the real struct: padding or a resized member
// breaks the build before it can break stored DEVMODEs.
static_assert(sizeof(DriverDevmode) == kDevmodeSize && kDevmodeHeader.size == kPrivateSize);
static_assert(kPublicSize + kOldDevmodeHeader.size == kOldDevmodeSize);
static_assert(offsetof(DriverDevmode, header) == kPublicSize);
static_assert(offsetof(DriverDevmode, common) == 276);
static_assert(offsetof(DriverDevmode, common.resolutionLevel) == 344);
static_assert(offsetof(DriverDevmode, common.baseResolution) == 352);
static_assert(offsetof(DriverDevmode, common.mediaType) == 364);
static_assert(offsetof(DriverDevmode, common.inputBin) == 380);
static_assert(offsetof(DriverDevmode, common.paperSize) == 386);
static_assert(offsetof(DriverDevmode, common.customWidthMm) == 400);
static_assert(offsetof(DriverDevmode, common.colorCorrection) == 408);
static_assert(offsetof(DriverDevmode, common.colorCircleX) == 428);
static_assert(offsetof(DriverDevmode, common.scene) == 438);
static_assert(offsetof(DriverDevmode, common.renderFlags) == 452);
static_assert(offsetof(DriverDevmode, common.inputProfile) == 464);
static_assert(offsetof(DriverDevmode, common.profileFlags) == 1504);
static_assert(offsetof(DriverDevmode, common.outputPaper) == 1532);
static_assert(offsetof(DriverDevmode, common.posterTiles) == 1544);
static_assert(offsetof(DriverDevmode, common.stamp) == 1560);
static_assert(offsetof(DriverDevmode, common.preset) == 2304);
static_assert(offsetof(DriverDevmode, common.duplex) == 2320);
static_assert(offsetof(DriverDevmode, common.copies) == 2410);
static_assert(offsetof(DriverDevmode, common.outputUnit) == 2422);
static_assert(offsetof(DriverDevmode, common.carried459) == 2440);
// Equals 220 + 2228 - 4, the place where IsIntact looks for the old marker.
static_assert(offsetof(DriverDevmode, common.oldEndMarker) == 2444);
static_assert(offsetof(DriverDevmode, common.copyGuard) == 2452);
static_assert(offsetof(DriverDevmode, common.jobPassword) == 3196);
static_assert(offsetof(DriverDevmode, common.jobUserName) == 3212);
static_assert(offsetof(DriverDevmode, common.accessPassword) == 3308);
static_assert(offsetof(DriverDevmode, common.paperMarginIndexes) == 3356);
// Equals 220 + 3512 - 4, which IsIntact derives from additionalOffset.
static_assert(offsetof(DriverDevmode, second.endMarker) == 3728);
static_assert(offsetof(DriverDevmode, additional) == 3732);
static_assert(offsetof(DriverDevmode, model) == 3796);
static_assert(offsetof(DriverDevmode, model.expansionLevel) == 3828);
static_assert(offsetof(DriverDevmode, model.carried203) == 3840);
static_assert(offsetof(DriverDevmode, model.mediaFlag) == 3856);
static_assert(offsetof(DriverDevmode, model.disc) == 3884);
static_assert(offsetof(DriverDevmode, model.pageExtra) == 3892);
static_assert(offsetof(DriverDevmode, model.carried242) == 3900);
static_assert(offsetof(DriverDevmode, model.endMarker) == 3920);

}  // namespace ConvDev
