/*
 * Maps setting ids to their places in the DriverDevmode and converts values both ways. Most
 * settings have a row in one sorted table, which the codec reads or writes generically; those
 * whose storage depends on several fields or on a code list go through EncodeIrregular and
 * DecodeIrregular. EncodeItem and DecodeItem choose between the two ways and add range limits and
 * companion fields. Text rows share the table but have their own pair of functions, and callers
 * ask IsTextItem first. Several settings share flag words, so an encoder must change its own bits
 * only.
 */
#include "datamgr/items/item_table.h"

#include <cstring>

#include "datamgr/items/item_codec.h"
#include "uicore/ids.h"

namespace ConvDev {
namespace {

#define FIELD(member) KX_FIELD(DriverDevmode, member)

// These words are shared by many rows; Encode changes a row's own bits and keeps the rest.
constexpr Field kLayout = FIELD(common.layoutFlags);
constexpr Field kPage = FIELD(common.pageFlags);
constexpr Field kJob = FIELD(common.jobFlags);
constexpr Field kSecurity = FIELD(common.securityFlags);
constexpr Field kSpeed = FIELD(model.speedFlags);
constexpr Field kInkjet = FIELD(model.inkjetFlags);
constexpr Field kOptions = FIELD(model.optionFlags);

// Value 1 sets both bits, 2 sets the first alone, and anything else clears both. For kTwoSided, 1
// therefore stores kTwoSided with kTwoSidedAutomatic, and reading the two bits back gives 1 again.
constexpr BitStates kOneSetsBoth{.clear = 0, .first = 2, .both = 1, .otherwise = BitStates::kClear};
// The bit is stored inverted: 1 clears it, while 0 or an unknown value such as 5 sets it, and a
// set bit reads back as 0.
constexpr BitStates kOnlyOneClears{.clear = 1, .first = 0, .both = 0, .otherwise = BitStates::kFirst};
// Any value but portrait is stored as landscape. The value for both bits is never used, since the
// row has only one bit.
constexpr BitStates kOrientationStates{
    .clear = orientation::kPortrait, .first = orientation::kLandscape, .both = 0, .otherwise = BitStates::kFirst};
// Here 9 clears both bits, 1 sets the first and 0 sets both. An unknown value such as 5 clears
// them too and so reads back as 9.
constexpr BitStates kCarried149States{.clear = 9, .first = 1, .both = 0, .otherwise = BitStates::kClear};

// Rows must stay in ascending order of id. An item belongs either here or in the irregular
// switches, not in both: EncodeItem tries the switch first but DecodeItem tries the table first,
// so a double entry would be written one way and read the other.
constexpr ItemRow kItems[] = {
    NumberRow(fid::kMediaType, FIELD(common.mediaType)),
    NumberRow(fid::kCarried2, FIELD(common.carried2)),
    NumberRow(fid::kPrintQuality, FIELD(common.printQuality)),
    NumberRow(fid::kCarried4, FIELD(common.carried4)),
    NumberRow(fid::kResolution, FIELD(common.resolution)),
    NumberRow(fid::kOutputColor, FIELD(common.outputColor)),
    NumberRow(fid::kInputBin, FIELD(common.inputBin)),
    NumberRow(fid::kCarried8, FIELD(common.carried8)),
    NumberRow(fid::kPaperSize, FIELD(common.paperSize)),
    NumberRow(fid::kCustomWidthMm, FIELD(common.customWidthMm)),
    NumberRow(fid::kCustomLengthMm, FIELD(common.customLengthMm)),
    NumberRow(fid::kCustomWidthInch, FIELD(common.customWidthInch)),
    NumberRow(fid::kCustomLengthInch, FIELD(common.customLengthInch)),
    NumberRow(fid::kCopies, FIELD(common.copies)),
    BitRow(fid::kCollate, kLayout, layout_flag::kCollate),
    BitRow(fid::kOrientation, kLayout, layout_flag::kLandscape, kOrientationStates),
    BitRow(fid::kReverseOrder, kLayout, layout_flag::kReverseOrder),
    BitRow(fid::kRotate180, kLayout, layout_flag::kRotate180),
    BitRow(fid::kMirrorImage, kLayout, layout_flag::kMirrorImage),
    NumberRow(fid::kPageOrder, FIELD(common.pageOrder)),
    BitRow(fid::kPageBorders, kLayout, layout_flag::kPageBorders),
    TwoBitRow(fid::kTwoSided, kLayout, layout_flag::kTwoSided, layout_flag::kTwoSidedAutomatic, kOneSetsBoth),
    NumberRow(fid::kBinding, FIELD(common.binding)),
    NumberRow(fid::kBindingMargin, FIELD(common.bindingMargin)),
    NumberRow(fid::kBackBindingMargin, FIELD(common.backBindingMargin)),
    BitRow(fid::kStartOnBackSide, kLayout, layout_flag::kStartOnBackSide, kOnlyKnownValuesSet),
    BitRow(fid::kBooklet, kLayout, layout_flag::kBooklet),
    BitRow(fid::kBookletMethod, kLayout, layout_flag::kBookletMethod),
    NumberRow(fid::kCarried33, FIELD(common.carried33)),
    TwoBitRow(fid::kZoom, kLayout, layout_flag::kZoom, layout_flag::kZoomToFit, kOneSetsBoth),
    NumberRow(fid::kOutputPaper, FIELD(common.outputPaper)),
    NumberRow(fid::kZoomPercent, FIELD(common.zoomPercentX)),
    NumberRow(fid::kZoomCentered, FIELD(common.zoomCentered)),
    TwoBitRow(fid::kCarried38, kJob, job_flag::kCarried38, job_flag::kCarried38Second, kOnlyKnownValuesSet),
    TwoBitRow(fid::kMarginMode, kPage, page_flag::kExpandedMargins, page_flag::kMaximumMargins, kAnyValueSets),
    TwoBitRow(fid::kCarried76, kJob, job_flag::kCarried76, job_flag::kCarried76Second, kOnlyKnownValuesSet),
    BitRow(fid::kCarried77, kPage, page_flag::kCarried77, kOnlyKnownValuesSet),
    BitRow(fid::kCarried79, kJob, job_flag::kCarried79, kOnlyKnownValuesSet),
    BitRow(fid::kEmphasizeText, FIELD(common.renderFlags), render_flag::kEmphasizeText),
    NumberRow(fid::kColorCorrection, FIELD(common.colorCorrection)),
    NumberRow(fid::kColorManagement, FIELD(common.colorManagement)),
    NumberRow(fid::kColorMode, FIELD(common.colorMode)),
    NumberRow(fid::kGamma, FIELD(common.gamma)),
    NumberRow(fid::kBrightness, FIELD(common.brightness)),
    NumberRow(fid::kContrast, FIELD(common.contrast)),
    NumberRow(fid::kSaturation, FIELD(common.saturation)),
    NumberRow(fid::kCyan, FIELD(common.cyan)),
    NumberRow(fid::kMagenta, FIELD(common.magenta)),
    NumberRow(fid::kYellow, FIELD(common.yellow)),
    NumberRow(fid::kColorAdjustMethod, FIELD(common.colorAdjustMethod)),
    NumberRow(fid::kColorCircleX, FIELD(common.colorCircleX)),
    NumberRow(fid::kColorCircleY, FIELD(common.colorCircleY)),
    NumberRow(fid::kColorDensity, FIELD(common.colorDensity)),
    NumberRow(fid::kScene, FIELD(common.scene)),
    NumberRow(fid::kCarried96, FIELD(common.carried96)),
    NumberRow(fid::kCarried97, FIELD(common.carried97)),
    BitRow(fid::kCarried98, FIELD(common.sceneFlags), scene_flag::kCarried98),
    BitRow(fid::kCarried99, FIELD(common.sceneFlags), scene_flag::kCarried99),
    NumberRow(fid::kIcmMethod, FIELD(common.icmMethod)),
    TextRow(fid::kInputProfile, FIELD(common.inputProfile)),
    NumberRow(fid::kIcmIntent, FIELD(common.icmIntent)),
    TextRow(fid::kOutputProfile, FIELD(common.outputProfile)),
    BitRow(fid::kCarried104, FIELD(common.profileFlags), profile_flag::kCarried104),
    NumberRow(fid::kFrontOffsetX, FIELD(common.frontOffsetX)),
    NumberRow(fid::kFrontOffsetY, FIELD(common.frontOffsetY)),
    NumberRow(fid::kBackOffsetX, FIELD(common.backOffsetX)),
    NumberRow(fid::kBackOffsetY, FIELD(common.backOffsetY)),
    NumberRow(fid::kDisplayUnit, FIELD(common.displayUnit)),
    NumberRow(fid::kPreset, FIELD(common.preset)),
    BitRow(fid::kPrintPreview, kJob, job_flag::kPrintPreview),
    NumberRow(fid::kLanguage, FIELD(common.language)),
    NumberRow(fid::kDuplex, FIELD(common.duplex)),
    NumberRow(fid::kCallerKind, FIELD(common.callerKind)),
    NumberRow(fid::kChangeFlags, FIELD(common.changeFlags)),
    BitRow(fid::kFixedInputBin, kJob, job_flag::kFixedInputBin),
    BitRow(fid::kCarried121, kJob, job_flag::kCarried121),
    BitRow(fid::kCarried122, kJob, job_flag::kCarried122),
    BitRow(fid::kHeaderFooter, kJob, job_flag::kHeaderFooter),
    NumberRow(fid::kHeaderLeft, FIELD(common.headerFooterItems[0])),
    NumberRow(fid::kHeaderCenter, FIELD(common.headerFooterItems[1])),
    NumberRow(fid::kHeaderRight, FIELD(common.headerFooterItems[2])),
    NumberRow(fid::kFooterLeft, FIELD(common.headerFooterItems[3])),
    NumberRow(fid::kFooterCenter, FIELD(common.headerFooterItems[4])),
    NumberRow(fid::kFooterRight, FIELD(common.headerFooterItems[5])),
    BitRow(fid::kCarried130, kJob, job_flag::kIgnoresPublicCollate),
    BitRow(fid::kSpoolOnClient, kPage, page_flag::kSpoolOnClient),
    NumberRow(fid::kPrinterLanguage, FIELD(common.printerLanguage)),
    BitRow(fid::kCarried133, kJob, job_flag::kCarried133),
    BitRow(fid::kCarried134, kJob, job_flag::kCarried134),
    NumberRow(fid::kInputBinPerPage, FIELD(common.inputBinPerPage)),
    NumberRow(fid::kCarried137, FIELD(common.carried137)),
    NumberRow(fid::kCarried138, FIELD(common.carried138)),
    NumberRow(fid::kCarried139, FIELD(common.carried139)),
    NumberRow(fid::kCarried140, FIELD(common.carried140)),
    NumberRow(fid::kCarried141, FIELD(common.carried141)),
    TwoBitRow(fid::kOffsetRange, kPage, page_flag::kOffsetRange, page_flag::kSecondOffsetRange, kOnlyKnownValuesSet),
    BitRow(fid::kCarried143, kJob, job_flag::kCarried143),
    NumberRow(fid::kCarriedAngle144, FIELD(common.carriedAngle144)),
    BitRow(fid::kCarried145, kJob, job_flag::kCarried145),
    TwoBitRow(fid::kCarried146, kJob, job_flag::kCarried146, job_flag::kCarried146First, kOneSetsBoth),
    BitRow(fid::kCarried147, kJob, job_flag::kCarried147),
    BitRow(fid::kCarried148, kJob, job_flag::kCarried148, kOnlyKnownValuesSet),
    TwoBitRow(fid::kCarried149, kJob, job_flag::kCarried149, job_flag::kCarried149Zero, kCarried149States),
    BitRow(fid::kBidirectional, kSpeed, speed_flag::kBidirectional),
    NumberRow(fid::kFoldedCard, FIELD(model.foldedCard)),
    NumberRow(fid::kCarried203, FIELD(model.carried203)),
    NumberRow(fid::kDuplexDocumentType, FIELD(model.duplexDocumentType)),
    NumberRow(fid::kDuplexDensity, FIELD(model.duplexDensity)),
    NumberRow(fid::kDuplexDryingTime, FIELD(model.duplexDryingTime)),
    NumberRow(fid::kDocumentType, FIELD(model.documentType)),
    NumberRow(fid::kPrintDensity, FIELD(model.printDensity)),
    NumberRow(fid::kDryingTime, FIELD(model.dryingTime)),
    BitRow(fid::kFastFeed, kSpeed, speed_flag::kFastFeed),
    BitRow(fid::kFixRedEye, kInkjet, inkjet_flag::kFixRedEye),
    BitRow(fid::kBorderless, kInkjet, inkjet_flag::kBorderless),
    NumberRow(fid::kExpansionLevel, FIELD(model.expansionLevel)),
    NumberRow(fid::kExpansionMethod, FIELD(model.expansionMethod)),
    BitRow(fid::kCarried216, FIELD(model.gatedFlags), gated_flag::kCarried216),
    BitRow(fid::kCarried217, FIELD(model.gatedFlags), gated_flag::kCarried217),
    BitRow(fid::kCarried220, kOptions, option_flag::kCarried220),
    BitRow(fid::kProgressMeter, kOptions, option_flag::kProgressMeter),
    BitRow(fid::kCarried223, kInkjet, inkjet_flag::kCarried223Off, kOnlyOneClears),
    BitRow(fid::kCarried225, kOptions, option_flag::kCarried225),
    BitRow(fid::kIcmOff, kInkjet, inkjet_flag::kIcmOff),
    BitRow(fid::kCheckPaperThickness, kInkjet, inkjet_flag::kCheckPaperThickness),
    BitRow(fid::kCheckPaperWidth, kInkjet, inkjet_flag::kCheckPaperWidth),
    TwoBitRow(fid::kCardMode, kOptions, option_flag::kCardMode, option_flag::kCardFixedSource, kAnyValueSets),
    BitRow(fid::kCarried233, kOptions, option_flag::kCarried233),
    BitRow(fid::kCarried234, kInkjet, inkjet_flag::kCarried234),
    BitRow(fid::kCarried235, kInkjet, inkjet_flag::kCarried235),
    BitRow(fid::kCarried236, kInkjet, inkjet_flag::kCarried236),
    BitRow(fid::kCarried237, kInkjet, inkjet_flag::kCarried237),
    NumberRow(fid::kCarried241, FIELD(model.carried241)),
    NumberRow(fid::kCarried242, FIELD(model.carried242)),
    BitRow(fid::kCarried243, kInkjet, inkjet_flag::kCarried243),
    BitRow(fid::kCarried245, kInkjet, inkjet_flag::kCarried245),
    TextRow(fid::kJobUserName, FIELD(common.jobUserName)),
    TextRow(fid::kJobName, FIELD(common.jobName)),
    TextRow(fid::kJobPassword, FIELD(common.jobPassword)),
    BitRow(fid::kCarried447, kSecurity, security_flag::kCarried447),
    BitRow(fid::kJobUserNameTyped, FIELD(common.jobNameFlags), job_name_flag::kUserNameTyped),
    BitRow(fid::kJobNameTyped, FIELD(common.jobNameFlags), job_name_flag::kJobNameTyped),
    BitRow(fid::kAccessControl, kSecurity, security_flag::kAccessControl),
    TextRow(fid::kAccessUserName, FIELD(common.accessUserName)),
    TextRow(fid::kAccessPassword, FIELD(common.accessPassword)),
    BitRow(fid::kCarried458, kPage, page_flag::kCarried458),
    NumberRow(fid::kCarried459, FIELD(common.carried459)),
};
// FindRow searches by bisection and would miss rows in an unsorted table. Equal neighbours pass
// this check, and the search would then return the first of them.
static_assert(std::ranges::is_sorted(kItems, {}, &ItemRow::item));

#undef FIELD

constexpr int32_t kMaxAngle = 360;
// One bit for each of sixteen tiles; higher bits of the value are dropped.
constexpr uint32_t kAllPosterTiles = 0xFFFF;
// Overlap guides take two bits, 0x2 and 0x4. They are written together, but either one is enough
// when reading.
constexpr uint32_t kOverlapGuideBits = 0x6;
constexpr uint32_t kTrimLineBit = 0x1;

/// What the renderer calls the elements from 1 upwards; 0 is off.
constexpr uint16_t kPagesPerSheetCodes[] = {2, 4};
// The position is the element, so element 1 is stored as 0xFFFC and element 2 as 0xFFFF.
// Reordering the list would change the meaning of DEVMODEs that are already stored.
constexpr uint16_t kPosterCodes[] = {0xFFFC, 0xFFFF, 0xFFFE, 0xFFFD};

// Element 2 of kPagesPerSheetCodes gives 4. Element 0 and anything past the end, such as 3, give
// 0, the code for off.
uint16_t CodeOf(std::span<const uint16_t> codes, uint32_t element) {
    return element >= 1 && element <= codes.size() ? codes[element - 1] : 0;
}

// The inverse of CodeOf: code 4 stands at index 1 and gives element 2. A code that is not listed
// gives 0, just like off.
int32_t ElementOf(std::span<const uint16_t> codes, uint16_t code) {
    const auto found = std::ranges::find(codes, code);
    return found == codes.end() ? 0 : static_cast<int32_t>(found - codes.begin()) + 1;
}

/// A confidential job is a stored job of one kind, so three settings share one bit and one field.
bool IsConfidential(const CommonBlock& common) {
    // Both parts are needed. Switching a confidential job off clears only the bit, so the kind may
    // still read confidential while the job no longer is.
    return (common.securityFlags & security_flag::kStoredJob) && common.storedJobKind == stored_job_kind::kConfidential;
}

/// Stores the items that no row can describe; false for any other.
bool EncodeIrregular(DriverDevmode& devmode, uint32_t item, uint32_t value) {
    // The value arrives unsigned, so a negative number becomes a very large one and CodeOf turns
    // it into off.
    CommonBlock& common = devmode.common;
    switch (item) {
        case fid::kPagesPerSheet:
            common.pagesPerSheet = CodeOf(kPagesPerSheetCodes, value);
            // The flag follows the code, not the value: an unsupported element such as 3 gives
            // code 0 and clears the flag as well.
            SetBits(common.layoutFlags, layout_flag::kPagesPerSheet, common.pagesPerSheet != 0);
            return true;
        case fid::kPoster:
            common.posterCode = CodeOf(kPosterCodes, value);
            SetBits(common.layoutFlags, layout_flag::kPoster, common.posterCode != 0);
            return true;
        // The model counts skipped tiles, the record printed ones, so the mask is inverted:
        // skipping tiles 0x5 stores 0xFFFA, and skipping none stores 0xFFFF.
        case fid::kPosterSkippedTiles: common.posterTiles = ~value & kAllPosterTiles; return true;
        case fid::kPosterGuides:
            // Both groups of bits are written for any value, so choosing one kind of guide removes
            // the other and any further value removes both.
            SetBits(common.posterGuides, kOverlapGuideBits, value == poster_guides::kOverlap);
            SetBits(common.posterGuides, kTrimLineBit, value == poster_guides::kTrimLines);
            return true;
        case fid::kJobCombining:
            // The two flags exclude each other. Restricted sets only its own, off clears both, and
            // any other value counts as combining.
            SetBits(common.jobFlags, job_flag::kRestrictedLayout, value == job_combining::kRestricted);
            SetBits(common.jobFlags, job_flag::kJobCombining,
                    value != job_combining::kOff && value != job_combining::kRestricted);
            return true;
        case fid::kQuietMode:
            SetBits(devmode.model.speedFlags, speed_flag::kQuiet, value == quiet_mode::kOn);
            SetBits(devmode.model.speedFlags, speed_flag::kQuieter, value == quiet_mode::kQuieter);
            // Both quiet modes rule out fast feed. Leaving them does not bring the flag back here;
            // the caller has to set it again.
            if (value == quiet_mode::kOn || value == quiet_mode::kQuieter) {
                devmode.model.speedFlags &= ~speed_flag::kFastFeed;
            }
            return true;
        case fid::kStoredJob:
            // While the kind is confidential the bit belongs to kConfidentialJob, and a plain
            // stored job that is off must not clear it.
            if (common.storedJobKind != stored_job_kind::kConfidential) {
                SetBits(common.securityFlags, security_flag::kStoredJob, value != toggle::kOff);
            }
            return true;
        case fid::kStoredJobKind:
            // A confidential job keeps its kind. Once its bit has been cleared this test lets the
            // new kind in, which in turn lets kStoredJob through.
            if (!IsConfidential(common)) common.storedJobKind = value;
            return true;
        case fid::kConfidentialJob:
            // Switching off clears the bit and leaves the kind for kStoredJobKind to replace.
            SetBits(common.securityFlags, security_flag::kStoredJob, value != toggle::kOff);
            if (value == toggle::kOn) common.storedJobKind = stored_job_kind::kConfidential;
            return true;
        default: return false;
    }
}

std::optional<int32_t> DecodeIrregular(const DriverDevmode& devmode, uint32_t item) {
    const CommonBlock& common = devmode.common;
    switch (item) {
        case fid::kPagesPerSheet:
            // Without the flag, the code field is not looked at, whatever it holds.
            if (!(common.layoutFlags & layout_flag::kPagesPerSheet)) return pages_per_sheet::kOne;
            return ElementOf(kPagesPerSheetCodes, common.pagesPerSheet);
        case fid::kPoster: return ElementOf(kPosterCodes, common.posterCode);
        // Undoes the inversion made when storing: 0xFFFA gives the skipped tiles 0x5.
        case fid::kPosterSkippedTiles: return ~common.posterTiles & kAllPosterTiles;
        case fid::kPosterGuides:
            // If a record carries both kinds of guide, overlap wins.
            if (common.posterGuides & kOverlapGuideBits) return poster_guides::kOverlap;
            return common.posterGuides & kTrimLineBit ? poster_guides::kTrimLines : poster_guides::kNone;
        case fid::kJobCombining:
            // The restricted flag is tested first and wins if both are set.
            if (common.jobFlags & job_flag::kRestrictedLayout) return job_combining::kRestricted;
            return common.jobFlags & job_flag::kJobCombining ? job_combining::kOn : job_combining::kOff;
        case fid::kQuietMode:
            // Quieter wins over quiet should both bits be set.
            if (devmode.model.speedFlags & speed_flag::kQuieter) return quiet_mode::kQuieter;
            return devmode.model.speedFlags & speed_flag::kQuiet ? quiet_mode::kOn : quiet_mode::kOff;
        // A confidential job uses the same bit but is reported only through kConfidentialJob, so
        // at most one of the two settings reads as on.
        case fid::kStoredJob: return (common.securityFlags & security_flag::kStoredJob) && !IsConfidential(common);
        case fid::kStoredJobKind:
            // The confidential kind is not offered as a kind of stored job, so it reads as 0.
            return common.storedJobKind == stored_job_kind::kConfidential ? 0 : common.storedJobKind;
        case fid::kConfidentialJob: return IsConfidential(common);
        default: return std::nullopt;
    }
}

/// Some number fields hold only part of the range of their type, in both directions.
int32_t Restrict(uint32_t item, int32_t value) {
    switch (item) {
        case fid::kZoomCentered:
        // Only the on value counts as on; any other number becomes 0.
        case fid::kFoldedCard: return value == toggle::kOn;
        // Limits the upper end only: 400 becomes 360, and smaller values pass unchanged.
        case fid::kCarriedAngle144: return std::min(value, kMaxAngle);
        default: return value;
    }
}

/// What a few items write beside their row.
void EncodeCompanions(DriverDevmode& devmode, uint32_t item, int32_t value) {
    // Copies the field that Encode has just written, so this must run after it. Both directions
    // then hold the same stored percentage.
    if (item == fid::kZoomPercent) devmode.common.zoomPercentY = devmode.common.zoomPercentX;
    // Marks the field as filled in, even when the value is 0.
    if (item == fid::kCarried203) devmode.model.optionFlags |= option_flag::kHasCarried203;
    // This setting is kept in two places, the inkjet flags through its row and the job flags here.
    // DecodeItem reads the inkjet flag.
    if (item == fid::kCarried245) SetBits(devmode.common.jobFlags, job_flag::kCarried245, value != toggle::kOff);
}

const ItemRow* FindNumberRow(uint32_t item) {
    const ItemRow* row = FindRow(kItems, item);
    // Text rows are hidden from the number functions, so EncodeItem ignores a text item and
    // DecodeItem returns nothing for it instead of treating characters as a number.
    return row && row->codec != ItemRow::Codec::kText ? row : nullptr;
}

}  // namespace

uint32_t PagesPerSheetOfCode(uint16_t code) {
    // Takes the bare code without the layout flag: 2 gives 1, 4 gives 2, and any other code gives
    // 0.
    return static_cast<uint32_t>(ElementOf(kPagesPerSheetCodes, code));
}

void EncodeItem(DriverDevmode& devmode, uint32_t item, int32_t value) {
    if (EncodeIrregular(devmode, item, value)) return;
    const ItemRow* row = FindNumberRow(item);
    // An id that has neither a special case nor a number row is ignored without a report to the
    // caller.
    if (!row) return;
    // The cast makes negative numbers large, so -1 falls back to left just like a value beyond the
    // last binding side.
    if (item == fid::kBinding && static_cast<uint32_t>(value) > binding::kBottom) value = binding::kLeft;
    Encode(WritableBytesOf(devmode), *row, Restrict(item, value));
    EncodeCompanions(devmode, item, value);
}

std::optional<int32_t> DecodeItem(const DriverDevmode& devmode, uint32_t item) {
    const ItemRow* row = FindNumberRow(item);
    // Irregular items have no row, so a missing row leads to the switch, which returns nothing for
    // ids it does not know.
    if (!row) return DecodeIrregular(devmode, item);
    const bool gated = item == fid::kCarried216 || item == fid::kCarried217;
    // These two bits mean something only when kValid is set in the same word; until then both read
    // as off.
    if (gated && !(devmode.model.gatedFlags & gated_flag::kValid)) return toggle::kOff;
    // The limits apply to reading as well, because the record may hold a number that was not
    // written through EncodeItem: a stored angle of 400 is returned as 360.
    return Restrict(item, Decode(BytesOf(devmode), *row));
}

// Ask this before calling EncodeTextItem or DecodeTextItem, which use the row without testing for
// null.
bool IsTextItem(uint32_t item) {
    const ItemRow* row = FindRow(kItems, item);
    return row && row->codec == ItemRow::Codec::kText;
}

void EncodeTextItem(DriverDevmode& devmode, uint32_t item, std::wstring_view text) {
    const Field field = FindRow(kItems, item)->field;
    // One character is kept back for the terminator. With two-byte characters a field of 64 bytes
    // has 32 places, so at most 31 characters of the text are taken and the rest is cut off.
    std::wstring padded(text.substr(0, field.size / sizeof(wchar_t) - 1));
    // Fills up with zeros to the full width, which ends the string and also wipes what remained of
    // a longer earlier text.
    padded.resize(field.size / sizeof(wchar_t));
    std::memcpy(WritableBytesOf(devmode).data() + field.offset, padded.data(), field.size);
}

std::wstring DecodeTextItem(const DriverDevmode& devmode, uint32_t item) {
    // The item must have a text row. A field of 64 bytes is read as 62, matching the place that
    // EncodeTextItem keeps back.
    const Field field = FindRow(kItems, item)->field;
    // The last character is the terminator's place, whatever stands there.
    return *ByteReader(BytesOf(devmode)).TextAt(field.offset, field.size - sizeof(wchar_t));
}

}  // namespace ConvDev
