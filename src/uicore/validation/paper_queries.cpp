/*
 * Answers questions about paper from the model's attributes and the current settings: shape,
 * dimensions, margins, printable area, size and offset limits, and the binding edge that suits a
 * duplex mode. Larger answers build on smaller ones, so the printable size combines dimensions
 * with margins, and the binding edge depends on the shape of the paper. DependentRules calls
 * several of these queries while it reconciles settings. They leave the model unchanged, except
 * for ApplyRecommendedInputBin, which may switch the input bin. Missing data comes back as an
 * absent or failed answer, or is replaced by a fallback.
 */
#include "uicore/validation/paper_queries.h"

#include <algorithm>

#include "platform/units.h"
#include "uicore/validation/dependent_rules.h"

namespace UICore {
namespace {

// Stands for a margin that the model does not give. GetPaperMargins tolerates it on the left,
// right and bottom but not at the top.
constexpr int32_t kNoMargin = -1;

// Names the attribute for each side, so that one reading routine in GetPaperMargins serves all
// three sets.
struct MarginAttributes {
    Attr left, top, right, bottom;
};
constexpr MarginAttributes kNormalMargins{Attr::kMarginLeft, Attr::kMarginTop, Attr::kMarginRight, Attr::kMarginBottom};
constexpr MarginAttributes kExpandedMargins{Attr::kMarginLeftex, Attr::kMarginTopex, Attr::kMarginRightex,
                                            Attr::kMarginBottomex};
// These four attributes are not named for the sides that they give.
constexpr MarginAttributes kSpecialMargins{Attr::kMarginEx2orspRight, Attr::kMarginEx2orspLeft,
                                           Attr::kMarginEx2orspBottom, Attr::kMarginEx2orspTop};

constexpr bool IsLengthAxis(Fid axis) {
    return axis == fid::kCustomLengthMm || axis == fid::kCustomLengthInch;
}

constexpr int32_t InAxisUnit(Fid axis, int32_t tenthMm) {
    // Lengths in the model are in tenths of a millimetre and the inch axes use hundredths of an
    // inch, so 254 becomes 100. Millimetre axes pass through unchanged.
    return axis == fid::kCustomWidthInch || axis == fid::kCustomLengthInch ? TenthMmToHundredthInch(tenthMm) : tenthMm;
}

constexpr std::pair<Attr, Attr> SizeLimitAttributes(Fid axis, bool autoDuplex) {
    if (IsLengthAxis(axis)) {
        return autoDuplex ? std::pair(Attr::kAutodupMinSizeh, Attr::kAutodupMaxSizeh)
                          : std::pair(Attr::kMinSizeh, Attr::kMaxSizeh);
    }
    return autoDuplex ? std::pair(Attr::kAutodupMinSizew, Attr::kAutodupMaxSizew)
                      : std::pair(Attr::kMinSizew, Attr::kMaxSizew);
}

/// The bit of an element's "flag" that makes its "recommend_inputbin" count.
constexpr uint32_t RecommendsInputBinBit(Fid fid) {
    if (fid == fid::kPaperSize || fid == fid::kOutputPaper) return paper_flag::kRecommendsInputBin;
    // Any other function gets 0, an empty mask with which ApplyRecommendedInputBin never passes
    // its flag test.
    return fid == fid::kMediaType ? media_flag::kRecommendsInputBin : 0;
}

/// Whether a "msgctrl_case" lets the recommendation move away from the bin at this position.
constexpr bool MayLeaveBin(uint32_t messageCase, size_t position) {
    constexpr uint32_t kSwitchesBin = 0x1;
    constexpr size_t kFirstBinBit = 16;
    constexpr size_t kBinBits = 16;
    // Bit 0 enables switching, and bits 16 to 31 stand for bin positions 0 to 15. A value of
    // 0x50001 allows leaving positions 0 and 2 but not 1. The position is checked first because a
    // shift of 32 or more would be undefined.
    return (messageCase & kSwitchesBin) != 0 && position < kBinBits &&
           ((messageCase >> (kFirstBinBit + position)) & 1U) != 0;
}

/// A difference of lengths from a model file, which need not fit.
int32_t Remaining(int32_t length, int32_t first, int32_t second) {
    // Subtracts in 64 bits and clamps, so extreme values stop at the 32-bit limits instead of
    // overflowing: 2100 less 50 and 50 gives 2000.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{length} - first - second, INT32_MIN, INT32_MAX));
}

}  // namespace

uint32_t CUICorePaperQueries::GetPrinterCaps() const {
    // A missing entry reads as 0, so callers see every capability bit as unset.
    return GetNodeUIntAttribute(MakeLogPrinterDataKey(Tag::kPrinterCapsCommon), Attr::kValue).value_or(0);
}

bool CUICorePaperQueries::IsPaperPortraitShaped(Eid paper) const {
    const auto zoom = GetCurrentElement(fid::kZoom);
    if (!zoom) return true;
    // With zoom active the sheet being printed is the output paper, so its shape counts; otherwise
    // it is the document's paper.
    const Fid fid = *zoom == zoom::kFitToPage || *zoom == zoom::kPercent ? fid::kOutputPaper : fid::kPaperSize;
    // A paper of 0 means the current one.
    const auto eid = paper != 0 ? paper : GetCurrentElement(fid);
    if (!eid) return true;
    const auto size = GetPaperDimensions(fid, *eid);
    // Unknown or zero dimensions count as portrait, and so does a square.
    return !size || size->width == 0 || size->length == 0 || size->width <= size->length;
}

bool CUICorePaperQueries::IsPaperShapeMatchingOrientation() const {
    const Eid orientation = GetCurrentElement(fid::kOrientation).value_or(orientation::kPortrait);
    // True for portrait on portrait-shaped paper and for landscape on landscape-shaped paper. An
    // unreadable orientation counts as portrait.
    return orientation == (IsPaperPortraitShaped() ? orientation::kPortrait : orientation::kLandscape);
}

Answer<PaperSize> CUICorePaperQueries::GetPaperDimensions(Fid fid, Eid eid) const {
    const bool custom = eid == paper_size::kCustom;
    // The custom paper has its size in the current width and length settings rather than in
    // attributes of the element.
    const auto width = custom ? IntegerValue(fid::kCustomWidthMm) : ElementAttribute(fid, eid, Attr::kPaperWidth);
    const auto length = custom ? IntegerValue(fid::kCustomLengthMm) : ElementAttribute(fid, eid, Attr::kPaperLength);
    const PaperSize size{width.value_or(0), length.value_or(0)};
    // The answer is absent only when both sides are 0. One side alone may still be 0, which
    // callers have to check before they divide or compare.
    if (size == PaperSize{}) return NoAnswer::kAbsent;
    return size;
}

Answer<PaperMargins> CUICorePaperQueries::GetPaperMargins(Fid fid, Eid eid) const {
    // User-defined papers share the margins of the custom paper, so their own id is replaced
    // before any attribute is read.
    if (IsUserDefinedElement(MakeElementKey(fid, eid))) eid = paper_size::kCustom;
    const auto defaultMargin = [&](Attr id) { return FunctionAttribute(fid, id).value_or(kNoMargin); };
    const auto read = [&](const MarginAttributes& ids, int32_t base) {
        const auto side = [&](Attr id) { return ElementAttribute(fid, eid, id).value_or(base); };
        return PaperMargins{side(ids.left), side(ids.top), side(ids.right), side(ids.bottom)};
    };

    int32_t normal = defaultMargin(Attr::kDefmarginNormal);
    if ((GetCurrentElement(fid::kPrinterLanguage).value_or(0) & printer_language::kPcl) != 0) {
        // PCL may have its own default margin; without one the normal default stays.
        normal = FunctionAttribute(fid, Attr::kDefmarginPcl).value_or(normal);
    }
    const Eid mode = GetCurrentElement(fid::kMarginMode).value_or(margin_mode::kNormal);
    const uint32_t flags = GetNodeUIntAttribute(MakeElementKey(fid, eid), Attr::kFlag).value_or(0);

    PaperMargins margins;
    // The special set needs both the printer's capability and the flag of this paper. It takes
    // precedence over the margin mode.
    if ((GetPrinterCaps() & caps_common::kSpecialMargins) != 0 && (flags & paper_flag::kSpecialMargins) != 0) {
        const int32_t base = defaultMargin(Attr::kDefmarginExp2);
        // Only a base of 0 falls back to the normal default here. A missing base stays at
        // kNoMargin, unlike in the expanded case below, where both 0 and kNoMargin fall back.
        margins = read(kSpecialMargins, base != 0 ? base : normal);
    } else if (mode == margin_mode::kNormal) {
        margins = read(kNormalMargins, normal);
    } else {
        const int32_t base = defaultMargin(mode == margin_mode::kMaximum ? Attr::kDefmarginExp2 : Attr::kDefmarginExp1);
        margins = read(kExpandedMargins, base > 0 ? base : normal);
    }
    // A left margin of -1 passes while a top margin of -1 fails the query; anything below -1 fails
    // on each side.
    if (margins.top < 0 || std::min({margins.left, margins.right, margins.bottom}) < kNoMargin)
        return NoAnswer::kFailed;
    return margins;
}

Answer<PaperSize> CUICorePaperQueries::GetPrintableSize(Fid fid, Eid eid) const {
    const auto size = GetPaperDimensions(fid, eid);
    const auto margins = GetPaperMargins(fid, eid);
    if (!size || !margins) return NoAnswer::kFailed;
    // A side can come out at zero or below when the margins use up the paper, so callers must test
    // it before scaling.
    return PaperSize{Remaining(size->width, margins->left, margins->right),
                     Remaining(size->length, margins->top, margins->bottom)};
}

Answer<int32_t> CUICorePaperQueries::GetDefaultPaperDimension(Fid axis) const {
    if (!IsCustomSizeAxis(axis)) return NoAnswer::kAbsent;
    // Reads the paper that is the default, not the one currently selected.
    const auto paper = CUICore::GetCurrentElement(fid::kPaperSize, kReadDefault);
    if (!paper) return NoAnswer::kAbsent;
    const auto dimension = GetNodeAttribute(MakeElementKey(fid::kPaperSize, *paper),
                                            IsLengthAxis(axis) ? Attr::kPaperLength : Attr::kPaperWidth);
    // Passed on unchanged, so the caller still learns why there is no value.
    if (!dimension) return dimension;
    return InAxisUnit(axis, *dimension);
}

Answer<Range<int32_t>> CUICorePaperQueries::GetCustomSizeLimits(Fid axis, Eid inputBin, bool autoDuplex) const {
    if (!IsCustomSizeAxis(axis)) return NoAnswer::kAbsent;
    const auto [minId, maxId] = SizeLimitAttributes(axis, autoDuplex);
    const auto bin = MakeElementKey(fid::kInputBin, inputBin);
    const auto least = GetNodeAttribute(bin, minId);
    // A failed read of the minimum ends the query, whereas a missing minimum counts as 0.
    if (least.Reason() == NoAnswer::kFailed) return NoAnswer::kFailed;
    const int32_t min = least.value_or(0);
    const int32_t max = GetNodeAttribute(bin, maxId).value_or(0);
    // Both limits at 0 mean that the bin sets none. A minimum of 0 with a real maximum is still a
    // range.
    if (min == 0 && max == 0) return NoAnswer::kAbsent;
    return Range<int32_t>{InAxisUnit(axis, min), InAxisUnit(axis, max)};
}

Answer<Range<int32_t>> CUICorePaperQueries::GetCurrentCustomSizeLimits(Fid axis, bool autoDuplex) const {
    const auto bin = GetCurrentElement(fid::kInputBin);
    if (!bin) return NoAnswer::kAbsent;
    return GetCustomSizeLimits(axis, *bin, autoDuplex);
}

Answer<Range<int32_t>> CUICorePaperQueries::GetOffsetLimits() const {
    const Eid range = GetCurrentElement(fid::kOffsetRange).value_or(offset_range::kUnlimited);
    if (range == offset_range::kUnlimited) return NoAnswer::kAbsent;
    const auto limit = ElementAttribute(fid::kOffsetRange, range, Attr::kValue);
    if (!limit) return NoAnswer::kFailed;
    // A limit of 0 means no limit, not a range that allows just 0.
    if (*limit == 0) return NoAnswer::kAbsent;
    // The range is symmetric, so a limit of 50 gives -50 to 50. Remaining does the negation
    // because it cannot overflow.
    return Range<int32_t>{Remaining(0, *limit, 0), *limit};
}

Answer<Range<int32_t>> CUICorePaperQueries::GetRangeLimits(Fid fid) const {
    auto limits = GetOffsetLimits();
    // A binding margin takes only its upper bound from the offset range; the lower one comes from
    // the function's own range.
    if (limits && IsBindingMargin(fid)) limits->min = CUICore::GetIntegerRange(fid).value_or(Range<int32_t>{}).min;
    return limits;
}

Eid CUICorePaperQueries::ResolveFunction27(Eid duplexMode, Eid binding, Eid pagesPerSheet, Eid orientation,
                                           Eid paper) const {
    if (duplexMode != duplex::kLongEdge && duplexMode != duplex::kShortEdge) return binding;
    // Landscape turns the page and two pages on a sheet turn it again, so both together cancel
    // out.
    const bool turned = (orientation == orientation::kLandscape) != (pagesPerSheet == pages_per_sheet::kTwo);
    // Portrait with one page on portrait-shaped paper compares false with true, so the long edge
    // is at the side. Long-edge duplex then keeps a left or right binding and changes top to left,
    // while short-edge duplex gives top. This mirrors DeriveFunction117.
    const bool longEdgeOnTop = turned == IsPaperPortraitShaped(paper);
    if (longEdgeOnTop == (duplexMode == duplex::kLongEdge)) return binding::kTop;
    return binding == binding::kTop ? binding::kLeft : binding;
}

bool CUICorePaperQueries::IsElement1OfFunction26Allowed() const {
    // Being listed is not enough, since a listed element can have another status; both tests must
    // hold.
    return IsElementSelectable(fid::kTwoSided, two_sided::kAutomatic) &&
           GetElementStatus(fid::kTwoSided, two_sided::kAutomatic) == ElementStatus::kSelectable;
}

Answer<int32_t> CUICorePaperQueries::FindElementByAttribute(Fid fid, int32_t value, Attr match, Attr result,
                                                            uint32_t skipFlags) const {
    if (GetFunctionType(fid) != FunctionType::kList) return NoAnswer::kAbsent;
    for (const Eid eid : ElementIds(fid)) {
        const CCoreItemInfo& element = *FindElementNode(fid, eid);
        // Elements with any of the skipped flags are passed over, and a mask of 0 skips none.
        if ((element.GetUIntAttribute(Attr::kFlag).value_or(0) & skipFlags) != 0) continue;
        // The first match decides, even if it lacks the result attribute.
        if (element.GetIntAttribute(match) == value) return element.GetIntAttribute(result);
    }
    return NoAnswer::kAbsent;
}

bool CUICorePaperQueries::IsElementSelectable(Fid fid, Eid eid, EnumMode mode) const {
    if (GetFunctionType(fid) != FunctionType::kList) return false;
    // Tests only whether the element is in the list for this mode; its status is not consulted.
    const auto offered = ElementIds(fid, mode);
    return std::ranges::find(offered, eid) != offered.end();
}

bool CUICorePaperQueries::ApplyRecommendedInputBin(Fid fid, Eid eid) {
    const auto key = MakeElementKey(fid, eid);
    if ((GetNodeUIntAttribute(key, Attr::kFlag).value_or(0) & RecommendsInputBinBit(fid)) == 0) return false;
    const Eid recommended = GetNodeUIntAttribute(key, Attr::kRecommendInputbin).value_or(0);
    const auto before = GetCurrentElement(fid::kInputBin);
    // A recommendation of 0 means none, and the bin that is already current needs no switch.
    if (recommended == 0 || before == recommended) return false;
    // The message case restricts leaving the current bin only where the element has one. If it
    // does and the bin's position is unknown, the bin stays.
    if (const auto messageCase = GetNodeUIntAttribute(key, Attr::kMsgctrlCase)) {
        const auto position = GetInputBinPosition();
        if (!position || !MayLeaveBin(*messageCase, *position)) return false;
    }
    SetCurrentElement(fid::kInputBin, recommended, {.applyRecommendations = true, .checkAndPropagate = true});
    // Compares the bin read back with the earlier one, so the answer reports a real change rather
    // than an attempt.
    return GetCurrentElement(fid::kInputBin) != before;
}

}  // namespace UICore
