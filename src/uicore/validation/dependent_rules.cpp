/*
 * Brings dependent settings back into line after one function has changed. Run looks up the
 * changed function in a compile-time table of rule bits and applies the matching rules in a fixed
 * sequence: job combining, locked values, conflicts between two functions, then page order, duplex
 * mode, output paper, binding edge and colour management. Range limits and the input bin come last
 * and can return an error. The rules share the model rather than passing results on, so a later
 * rule reads what an earlier one wrote. The output-paper rule also tracks the zoom mode in zoom_
 * while it runs.
 */
#include "uicore/validation/dependent_rules.h"

#include <algorithm>
#include <limits>

namespace UICore {
namespace {

// Each rule has its own bit, so one table entry can name several rules. The bit values say nothing
// about order; the list in Run decides that.
enum Rule : uint32_t {
    kPageOrder = 0x1,
    kDuplexMode = 0x2,
    kOutputPaper = 0x4,
    kBindingEdge = 0x8,
    kIcm = 0x10,
    kLayoutOrPoster = 0x20,
    kCardOrTwoSided = 0x40,
    kJobCombining = 0x80,
    kRangeLimit = 0x1000,
    kOptionalBin = 0x2000,
    kFixedStamp = 0x10000,
    kFixedHeaderFooter = 0x20000,
    kFixedLayout = 0x40000,
    kFixedTwoSided = 0x80000,
    kFixedColor = 0x100000,
    kFixedCopyGuard = 0x200000,
    kFixedJob = 0x1000000,
};

// The table is indexed directly by function id, so a function can have rules only if its id is
// below this size. Run rejects larger ids.
constexpr Fid kRuleTableSize = 462;

/// The rules that a change of each function sets off.
constexpr auto kRuleTable = [] {
    // Entries start at 0, so a function that is not listed below sets off no rule and Run returns
    // S_OK for it.
    std::array<uint32_t, kRuleTableSize> table{};
    const auto after = [&table](Rule rule, std::initializer_list<Fid> fids) {
        // The bits are OR-ed in because a function may appear in several lists. The table is built
        // at compile time, so an id beyond its end makes at() break the build instead of failing
        // at run time.
        for (const Fid fid : fids) table.at(fid) |= rule;
    };
    after(kPageOrder, {fid::kPaperSize, fid::kCustomWidthMm, fid::kCustomLengthMm, fid::kOrientation,
                       fid::kPagesPerSheet, fid::kPageOrder, fid::kOutputPaper});
    after(kDuplexMode,
          {fid::kMediaType, fid::kInputBin, fid::kPaperSize, fid::kTwoSided, fid::kBinding, fid::kBindingMargin,
           fid::kBackBindingMargin, fid::kBooklet, fid::kZoom, fid::kOutputPaper, fid::kFoldedCard});
    after(kOutputPaper, {fid::kInputBin, fid::kPaperSize, fid::kCustomWidthMm, fid::kCustomLengthMm, fid::kZoom,
                         fid::kOutputPaper, fid::kJobCombining, fid::kPrinterLanguage, fid::kBorderless});
    after(kBindingEdge, {fid::kPaperSize, fid::kCustomWidthMm, fid::kCustomLengthMm, fid::kOrientation,
                         fid::kPagesPerSheet, fid::kOutputPaper});
    after(kIcm, {fid::kColorManagement, fid::kIcmMethod, fid::kIcmIntent, fid::kIcmOff});
    after(kLayoutOrPoster, {fid::kPagesPerSheet, fid::kPoster});
    after(kCardOrTwoSided, {fid::kTwoSided, fid::kFoldedCard});
    after(kJobCombining, {fid::kPaperSize, fid::kCopies, fid::kJobCombining});
    after(kRangeLimit, {fid::kBindingMargin, fid::kBackBindingMargin, fid::kFrontOffsetX, fid::kFrontOffsetY,
                        fid::kBackOffsetX, fid::kBackOffsetY, fid::kOffsetRange});
    after(kOptionalBin, {fid::kInputBin, fid::kInstalledBins});
    after(kFixedStamp, {fid::kStamp, fid::kJobCombining, fid::kStampLock, fid::kLockedStamp});
    after(kFixedHeaderFooter,
          {fid::kJobCombining, fid::kHeaderFooter, fid::kHeaderLeft, fid::kHeaderCenter, fid::kHeaderRight,
           fid::kFooterLeft, fid::kFooterCenter, fid::kFooterRight, fid::kHeaderFooterLock, fid::kLockedHeaderFooter,
           fid::kLockedHeaderLeft, fid::kLockedHeaderCenter, fid::kLockedHeaderRight, fid::kLockedFooterLeft,
           fid::kLockedFooterCenter, fid::kLockedFooterRight});
    after(kFixedLayout,
          {fid::kPagesPerSheet, fid::kPoster, fid::kJobCombining, fid::kPagesPerSheetLock, fid::kLockedPagesPerSheet});
    after(kFixedTwoSided, {fid::kTwoSided, fid::kJobCombining, fid::kTwoSidedLock, fid::kLockedTwoSided});
    after(kFixedColor, {fid::kOutputColor, fid::kJobCombining, fid::kOutputColorLock, fid::kLockedOutputColor});
    after(kFixedCopyGuard, {fid::kCopyGuardLock, fid::kLockedCopyGuard, fid::kCopyGuard});
    after(kFixedJob,
          {fid::kJobCombining, fid::kConfidentialJobLock, fid::kLockedConfidentialJob, fid::kLockedNoStoredJob,
           fid::kPanelStoredJob, fid::kPanelConfidentialJob, fid::kPanelJobLock, fid::kLockedPanelConfidentialJob,
           fid::kLockedPanelNoStoredJob, fid::kStoredJob, fid::kConfidentialJob});
    return table;
}();

constexpr bool IsTwoSided(Eid twoSided) {
    return twoSided == two_sided::kAutomatic || twoSided == two_sided::kManual;
}

/// `part` as a percentage of `whole`, rounded to nearest; both are above 0.
constexpr int64_t Percentage(int64_t part, int64_t whole) {
    // Adding half of the divisor before the integer division does the rounding: 2100 of 2970 gives
    // (210000 + 1485) / 2970 = 71. The 64-bit type keeps 100 * part from overflowing for 32-bit
    // lengths.
    return (100 * part + whole / 2) / whole;
}

// Keeps zero and negative sides away from Percentage, which divides by them. A printable size can
// go below zero when the margins are larger than the paper.
constexpr bool HasArea(const PaperSize& size) {
    return size.width > 0 && size.length > 0;
}

}  // namespace

HRESULT DependentRules::Run() {
    if (changed_ >= kRuleTableSize) return E_FAIL;
    const uint32_t rules = kRuleTable.at(changed_);

    // The order matters. Job combining comes before the locked values because IsEngaged reads it,
    // and the locked values come before the conflict rules so that those judge the enforced state.
    // A change of paper size, for example, runs ApplyFunction112, SyncFunction21,
    // SyncFunctions27And117, SyncOutputPaper and SyncFunction27, in that order.
    static constexpr std::pair<Rule, void (DependentRules::*)()> kInOrder[] = {
        {kJobCombining, &DependentRules::ApplyFunction112},
        {kFixedCopyGuard, &DependentRules::ApplyFixedValue411},
        {kFixedStamp, &DependentRules::ApplyFixedValue40},
        {kFixedHeaderFooter, &DependentRules::ApplyFixedValues123To129},
        {kFixedJob, &DependentRules::ApplyFixedValues441And309},
        {kFixedLayout, &DependentRules::ApplyFixedValue20},
        {kFixedTwoSided, &DependentRules::ApplyFixedValue26},
        {kFixedColor, &DependentRules::ApplyFixedValue6},
        {kLayoutOrPoster, &DependentRules::ResolveConflict20And23},
        {kCardOrTwoSided, &DependentRules::ResolveConflict202And26},
        {kPageOrder, &DependentRules::SyncFunction21},
        {kDuplexMode, &DependentRules::SyncFunctions27And117},
        {kOutputPaper, &DependentRules::SyncOutputPaper},
        {kBindingEdge, &DependentRules::SyncFunction27},
        {kIcm, &DependentRules::SyncFunctions100And102},
    };
    // Walks the whole list and skips the rules whose bit is not set for the changed function. The
    // results of the writes inside these rules are not reported to the caller.
    for (const auto& [rule, apply] : kInOrder) {
        if ((rules & rule) != 0) (this->*apply)();
    }

    // Only these two can fail the change.
    HRESULT result = (rules & kRangeLimit) != 0 ? ClampToRangeLimit() : S_OK;
    if (SUCCEEDED(result) && (rules & kOptionalBin) != 0) result = RecheckOptionalInputBin();
    // Folds the other success codes into S_OK, such as the S_FALSE that RecheckOptionalInputBin
    // gives when it has nothing to read.
    return FAILED(result) ? result : S_OK;
}

HRESULT DependentRules::Set(Fid fid, Eid eid) {
    return model_.CUICore::SetCurrentElement(fid, eid, {.checkAndPropagate = true});
}

HRESULT DependentRules::SetToDefault(Fid fid) {
    // The default is requested through the option, so the element id is just a 0 in its place.
    return model_.CUICore::SetCurrentElement(fid, 0, {.useDefault = true, .checkAndPropagate = true});
}

void DependentRules::StrongSet(Fid fid, Eid eid) {
    // Differs from Set in asking for recommendations, raising the function first and ignoring
    // locks. The fixed-value rules use it because their target may itself be locked.
    model_.CUICore::SetCurrentElement(
        fid, eid, {.applyRecommendations = true, .raiseFirst = true, .checkAndPropagate = true, .ignoreLocks = true});
}

void DependentRules::ClampInteger(Fid fid, Range<int32_t> range) {
    const auto value = Integer(fid);
    // Writes only when clamping changes the value, so a value already in range causes no write.
    // With a range of -50 to 50, 70 becomes 50 and 20 is left alone.
    if (value && range.Clamp(*value) != *value) model_.CUICore::SetIntegerValue(fid, range.Clamp(*value));
}

// Layout and two-sided printing.

/// Two pages on a sheet lie side by side when they are upright, and one above the other when they are wide.
void DependentRules::SyncFunction21() {
    // The order is corrected for two pages on a sheet only; other layouts keep theirs.
    if (Current(fid::kPagesPerSheet) != pages_per_sheet::kTwo) return;
    const auto orientation = Current(fid::kOrientation);
    const auto order = Current(fid::kPageOrder);
    if (!orientation || !order) return;
    // The two sides differ when the page is turned against the shape of the paper. Landscape on a
    // 2100 x 2970 paper compares false with true, so the pages go top to bottom; portrait compares
    // true with true and they stay side by side.
    if ((*orientation == orientation::kPortrait) != model_.IsPaperPortraitShaped()) {
        // Right to left is an equally valid side-by-side order, so it is kept, and anything else
        // falls back to left to right.
        if (*order != page_order::kTopToBottom) Set(fid::kPageOrder, page_order::kTopToBottom);
    } else if (*order != page_order::kLeftToRight && *order != page_order::kRightToLeft) {
        Set(fid::kPageOrder, page_order::kLeftToRight);
    }
}

void DependentRules::SyncFunctions27And117() {
    const auto twoSided = Current(fid::kTwoSided);
    const auto edge = Current(fid::kBinding);
    const auto booklet = Current(fid::kBooklet);
    if (!twoSided || !edge || !booklet) return;

    // One-sided printing has no use for binding, so the edge, both margins and the booklet
    // settings return to their defaults before the duplex mode becomes simplex.
    if (!IsTwoSided(*twoSided)) {
        SetToDefault(fid::kBinding);
        model_.CUICore::SetIntegerValue(fid::kBindingMargin, 0, {.useDefault = true});
        model_.CUICore::SetIntegerValue(fid::kBackBindingMargin, 0, {.useDefault = true});
        SetToDefault(fid::kBooklet);
        SetToDefault(fid::kBookletMethod);
        Set(fid::kDuplex, duplex::kSimplex);
        return;
    }
    if (*booklet == toggle::kOn) {
        const bool upright = model_.IsPaperShapeMatchingOrientation();
        // A booklet is bound at the left when the orientation matches the paper shape, and at the
        // top otherwise. The equality is true exactly when the edge is on the wrong side: upright
        // with top becomes left, while not upright with left becomes top. A right edge on an
        // upright sheet is kept.
        if (upright == (*edge == binding::kTop)) Set(fid::kBinding, upright ? binding::kLeft : binding::kTop);
    }
    // The duplex mode follows the edge only when the user changed one of these three functions.
    // After a change of paper size or output paper the mode is kept instead, and SyncFunction27
    // later derives the edge from it, so the two directions do not overwrite each other.
    if (changed_ == fid::kTwoSided || changed_ == fid::kBinding || changed_ == fid::kBooklet) DeriveFunction117();
}

// Derives the duplex mode from the binding edge, the reverse of SyncFunction27. It reads the
// settings again because its caller may just have moved the edge for a booklet.
void DependentRules::DeriveFunction117() {
    const auto twoSided = Current(fid::kTwoSided);
    const auto pages = Current(fid::kPagesPerSheet);
    const auto edge = Current(fid::kBinding);
    const auto booklet = Current(fid::kBooklet);
    if (!twoSided || !pages || !edge || !booklet) return;

    if (!IsTwoSided(*twoSided)) {
        Set(fid::kDuplex, duplex::kSimplex);
    } else if (*booklet == toggle::kOn) {
        // A booklet turns on the long edge whatever binding edge is set.
        Set(fid::kDuplex, duplex::kLongEdge);
    } else if (*edge == binding::kLeft || *edge == binding::kRight || *edge == binding::kTop) {
        // Two pages on a sheet turn the sheet by a quarter, which the inequality expresses.
        // Portrait on portrait-shaped paper with a left edge gives long edge for one page; with
        // two pages sheetUpright becomes false and the same edge gives short edge. A binding value
        // outside the three tested leaves the mode as it is.
        const bool sheetUpright = model_.IsPaperShapeMatchingOrientation() != (*pages == pages_per_sheet::kTwo);
        const bool boundAtSide = *edge != binding::kTop;
        Set(fid::kDuplex, sheetUpright == boundAtSide ? duplex::kLongEdge : duplex::kShortEdge);
    }
}

// Keeps the duplex mode and moves the binding edge to suit it, after the paper, the orientation or
// the number of pages on a sheet has changed.
void DependentRules::SyncFunction27() {
    const auto mode = Current(fid::kDuplex);
    const auto edge = Current(fid::kBinding);
    const auto pages = Current(fid::kPagesPerSheet);
    const auto orientation = Current(fid::kOrientation);
    if (!mode || !edge || !pages || !orientation) return;
    const Eid resolved = model_.ResolveFunction27(*mode, *edge, *pages, *orientation);
    if (resolved != *edge) Set(fid::kBinding, resolved);
}

void DependentRules::ResolveConflict(Fid first, Fid second) {
    // An unreadable function counts as off, so there is a conflict only when both are readable and
    // on. The priority order then picks which of the two is switched off.
    if (Current(first).value_or(toggle::kOff) == toggle::kOff) return;
    if (Current(second).value_or(toggle::kOff) == toggle::kOff) return;
    Set(model_.Priority().IsBefore(first, second) ? first : second, toggle::kOff);
}

// Colour, job combining, limits and input bins.

void DependentRules::SyncFunctions100And102() {
    const auto management = Current(fid::kColorManagement);
    if (!management) return;
    if (*management == color_management::kIcm) {
        // The rule also runs when the method or intent itself was changed, so under ICM both are
        // put back to these values.
        Set(fid::kIcmMethod, icm_method::kSystem);
        Set(fid::kIcmIntent, icm_intent::kContrast);
    } else {
        // Outside ICM only the method is set and the intent is left alone. A model without kIcmOff
        // gets the driver method.
        Set(fid::kIcmMethod, Current(fid::kIcmOff) == toggle::kOn ? icm_method::kNone : icm_method::kDriver);
    }
}

// Resolves clashes between job combining and either the paper or the number of copies. It has to
// run before SyncOutputPaper, which then reads the paper and zoom chosen here.
void DependentRules::ApplyFunction112() {
    const Eid combining = Current(fid::kJobCombining).value_or(job_combining::kOff);
    if (combining == job_combining::kOff) return;

    if (!model_.HasCapsVariant() && (changed_ == fid::kPaperSize || changed_ == fid::kJobCombining)) {
        // Switching job combining to an active state other than kOn does not touch the paper.
        if (changed_ == fid::kJobCombining && combining != job_combining::kOn) return;
        const auto paper = Current(fid::kPaperSize);
        // A true answer means that the paper is ruled out in the current state; otherwise nothing
        // needs to move.
        if (!paper || !model_.EvaluateElementLogical(MakeElementKey(fid::kPaperSize, *paper))) return;
        if (const auto output = Current(fid::kOutputPaper)) {
            // The output paper is the first choice for the replacement. The default is used where
            // the model has no readable output paper.
            Set(fid::kPaperSize, *output);
        } else {
            SetToDefault(fid::kPaperSize);
        }
        Set(fid::kZoom, zoom::kOff);
    } else if (changed_ == fid::kCopies && combining == job_combining::kOn && Integer(fid::kCopies).value_or(1) != 1) {
        // Combining and more than one copy cannot stand together. After a change to 3 copies, the
        // priority order decides whether combining goes off or the count returns to 1. Unreadable
        // copies count as 1 and so raise no clash.
        if (model_.Priority().IsBefore(fid::kJobCombining, fid::kCopies)) {
            Set(fid::kJobCombining, job_combining::kOff);
        } else {
            model_.CUICore::SetIntegerValue(fid::kCopies, 1);
        }
    }
}

HRESULT DependentRules::ClampToRangeLimit() {
    const auto offsets = model_.GetOffsetLimits();
    // Without limits nothing is clamped. Run receives the code of the missing answer and fails the
    // change only if FAILED holds for it.
    if (!offsets) return offsets.Code();
    // Margins are bounded from above only, so their lower bound is the smallest integer. With a
    // limit of 50, an offset of -70 becomes -50 but a margin of -70 stays, while 70 becomes 50 for
    // both.
    const Range<int32_t> margins{std::numeric_limits<int32_t>::min(), offsets->max};
    for (const Fid fid : kRangeLimitedFunctions) {
        // A change to one offset or margin clamps just that one; a change of the range itself
        // clamps all of them.
        if (changed_ == fid || changed_ == fid::kOffsetRange)
            ClampInteger(fid, IsBindingMargin(fid) ? margins : *offsets);
    }
    return S_OK;
}

// Moves away from an optional input bin that the model no longer offers. A bin that is not marked
// optional, or is still offered, is kept.
HRESULT DependentRules::RecheckOptionalInputBin() {
    const auto bin = Current(fid::kInputBin);
    if (!Integer(fid::kInstalledBins) || !bin) return S_FALSE;
    if (model_.ElementAttribute(fid::kInputBin, *bin, Attr::kOptional).value_or(0) == 0) return S_OK;
    const auto offered = model_.ElementIds(fid::kInputBin);
    if (std::ranges::find(offered, *bin) != offered.end()) return S_OK;

    const HRESULT result = SetToDefault(fid::kInputBin);
    // Only an exact S_OK ends the search. Another success code or a failure leads on to the first
    // offered bin that is selectable.
    if (result == S_OK) return S_OK;
    const auto selectable = std::ranges::find_if(offered, [this](Eid eid) {
        return model_.GetElementStatus(fid::kInputBin, eid) == ElementStatus::kSelectable;
    });
    // When no bin is selectable, the result of the attempt with the default is returned, and it
    // can fail the change.
    return selectable == offered.end() ? result : Set(fid::kInputBin, *selectable);
}

// The output paper: it is the document's paper unless the page is zoomed.

void DependentRules::SyncOutputPaper() {
    const auto zoom = Current(fid::kZoom);
    const auto paper = Current(fid::kPaperSize);
    const auto output = Current(fid::kOutputPaper);
    if (!zoom || !paper || !output) return;
    // Remembered here because the steps below choose by the zoom mode and may change it through
    // SetZoom.
    zoom_ = *zoom;

    // Equal papers need no reconciling, only a check that the shared paper is still permitted.
    // Different papers are settled by borderless first and by the zoom mode second.
    if (*paper == *output) {
        LeaveRuledOutPaper(*output);
    } else if (const auto borderless = Current(fid::kBorderless); !borderless) {
        // Without a readable borderless setting the rule ends here, before any scaling.
        return;
    } else if (*borderless == toggle::kOn) {
        ReconcileBorderless(*paper, *output);
    } else if (zoom_ != zoom::kOff) {
        LeaveUnfedOutputPaper(*paper, *output);
    } else {
        ReconcileUnzoomed(*paper, *output);
    }
    // Runs after the papers and the zoom mode are settled, since the percentage depends on all of
    // them.
    ScaleToOutputPaper();
}

// Once SyncOutputPaper has read the zoom mode, its helpers must change it through here; a plain
// Set would leave zoom_ stale and ScaleToOutputPaper would act on the old mode.
void DependentRules::SetZoom(Eid mode) {
    Set(fid::kZoom, mode);
    zoom_ = mode;
}

bool DependentRules::CanBeOutputPaper(Eid paper) const {
    const auto status = model_.GetElementStatus(fid::kOutputPaper, paper);
    // A disabled paper is accepted as well, so a caller that needs one permitted right now must
    // also ask IsOutputPaperRuledOut.
    return status == ElementStatus::kSelectable || status == ElementStatus::kDisabled;
}

bool DependentRules::IsOutputPaperRuledOut(Eid paper) const {
    return model_.EvaluateElementLogical(MakeElementKey(fid::kOutputPaper, paper));
}

/// Borderless printing cannot zoom, so either the two papers become one or it is switched off.
void DependentRules::ReconcileBorderless(Eid paper, Eid output) {
    // Borderless was just changed and is on, so it wins: the document takes the output paper and
    // zoom goes off. After any other change, borderless yields to an active zoom.
    if (changed_ == fid::kBorderless) {
        Set(fid::kPaperSize, output);
        SetZoom(zoom::kOff);
    } else if (zoom_ != zoom::kOff) {
        Set(fid::kBorderless, toggle::kOff);
    } else if (CanBeOutputPaper(paper)) {
        Set(fid::kOutputPaper, paper);
    } else {
        // The document's paper cannot be an output paper, so the two must stay different. Fit to
        // page bridges them, and ScaleToOutputPaper computes the percentage next.
        Set(fid::kBorderless, toggle::kOff);
        SetZoom(zoom::kFitToPage);
    }
}

/// After a change to an input bin that cannot feed the user-defined output paper.
void DependentRules::LeaveUnfedOutputPaper(Eid paper, Eid output) {
    if (changed_ != fid::kInputBin || output < eid::kFirstUserDefined || !IsOutputPaperRuledOut(output)) return;
    // Both tests are needed, because CanBeOutputPaper also accepts a disabled paper.
    if (CanBeOutputPaper(paper) && !IsOutputPaperRuledOut(paper)) {
        Set(fid::kOutputPaper, paper);
    } else {
        SetToDefault(fid::kOutputPaper);
        SetToDefault(fid::kPaperSize);
    }
    SetZoom(zoom::kOff);
}

void DependentRules::ReconcileUnzoomed(Eid paper, Eid output) {
    // The output paper follows the document's paper unless the output paper is what the user just
    // chose.
    if (changed_ != fid::kOutputPaper && CanBeOutputPaper(paper)) {
        Set(fid::kOutputPaper, paper);
    } else if (changed_ == fid::kZoom) {
        // Zoom was switched off while the document's paper cannot be an output paper, so the
        // document takes the output paper instead.
        Set(fid::kPaperSize, output);
    } else {
        // Choosing an output paper that differs from the document's paper therefore turns on fit
        // to page.
        SetZoom(zoom::kFitToPage);
    }
}

void DependentRules::LeaveRuledOutPaper(Eid output) {
    // User-defined papers are checked after each change that reaches this rule, the others only
    // after a change of printer language.
    if (output < eid::kFirstUserDefined && changed_ != fid::kPrinterLanguage) return;
    if (!IsOutputPaperRuledOut(output)) return;
    const Eid combining = Current(fid::kJobCombining).value_or(job_combining::kOff);
    if (model_.HasCapsVariant() && combining != job_combining::kOff && combining != job_combining::kRestricted) return;
    SetToDefault(fid::kOutputPaper);
    // With zoom off both papers have to agree, so both go to their defaults. With zoom on the
    // document keeps its paper and is scaled to the new output paper.
    if (zoom_ == zoom::kOff) SetToDefault(fid::kPaperSize);
}

void DependentRules::ScaleToOutputPaper() {
    if (zoom_ == zoom::kPercent) {
        if (const auto range = model_.GetIntegerRange(fid::kZoomPercent)) ClampInteger(fid::kZoomPercent, *range);
    }
    if (zoom_ != zoom::kFitToPage) return;
    // The papers are read again because the steps before may have replaced either of them.
    const auto paper = Current(fid::kPaperSize);
    const auto output = Current(fid::kOutputPaper);
    if (!paper || !output) return;
    const auto from = model_.GetPrintableSize(fid::kPaperSize, *paper);
    const auto to = model_.GetPrintableSize(fid::kOutputPaper, *output);
    if (!from || !to || !HasArea(*from) || !HasArea(*to)) return;
    // The smaller percentage lets the page fit both ways: from 2000 x 2800 to 1400 x 2100 the
    // sides give 70 and 75, so 70 is used.
    const int64_t percent = std::min(Percentage(to->width, from->width), Percentage(to->length, from->length));
    // A very small source side can push the percentage beyond 32 bits; the old value then stays.
    if (std::in_range<int32_t>(percent))
        model_.CUICore::SetIntegerValue(fid::kZoomPercent, static_cast<int32_t>(percent));
}

// Values that an administrator has fixed.

bool DependentRules::IsEngaged(Fid lock) const {
    // Locks are suspended while job combining is kOn, though not in its other states. Rules such
    // as kFixedStamp therefore also run when job combining changes, to restore the fixed value
    // once it is no longer kOn.
    return Current(lock) == toggle::kOn && Current(fid::kJobCombining) != job_combining::kOn;
}

/// A newly fixed function goes right behind the presets in the priority order, so that others yield to it.
void DependentRules::RaiseIfJustLocked(Fid lock, Fid target) {
    // The order changes only at the moment of locking, so later corrections of the same target
    // leave the priorities alone.
    if (changed_ != lock) return;
    model_.Priority().MoveAfter(target, model_.HasFunction(fid::kPreset) ? fid::kPreset : fid::kJobCombining);
}

/// Gives the target the fixed function's element where they differ; false when either cannot be read.
bool DependentRules::Enforce(Fid fixed, Fid target) {
    const auto wanted = Current(fixed);
    const auto current = Current(target);
    if (!wanted || !current) return false;
    // Equal values are not written again, so their recommendations are not reapplied. The answer
    // is still true, and a function that already had the fixed value is raised when its lock goes
    // on.
    if (*wanted != *current) StrongSet(target, *wanted);
    return true;
}

void DependentRules::ApplyFixedValue(Fid lock, Fid fixed, Fid target) {
    if (IsEngaged(lock) && Enforce(fixed, target)) RaiseIfJustLocked(lock, target);
}

/// A stamp is selected again even when it is current, for its recommendations restore its appearance.
void DependentRules::ApplyFixedStamp(Fid lock, Fid fixed, Fid target) {
    const auto wanted = Current(fixed);
    if (!IsEngaged(lock) || !wanted) return;
    StrongSet(target, *wanted);
    RaiseIfJustLocked(lock, target);
}

void DependentRules::ApplyFixedValue20() {
    if (!IsEngaged(fid::kPagesPerSheetLock) || !Enforce(fid::kLockedPagesPerSheet, fid::kPagesPerSheet)) return;
    // The poster goes off even when the pages on a sheet were already right.
    // ResolveConflict20And23 runs later and could otherwise switch off the fixed layout.
    StrongSet(fid::kPoster, poster::kOff);
    RaiseIfJustLocked(fid::kPagesPerSheetLock, fid::kPagesPerSheet);
}

void DependentRules::ApplyFixedValues123To129() {
    if (!IsEngaged(fid::kHeaderFooterLock) || !Current(fid::kLockedHeaderFooter)) return;
    // The six places and their fixed values follow the header switch and its fixed value in the same order.
    constexpr Fid kDistance = fid::kLockedHeaderFooter - fid::kHeaderFooter;
    // The switch itself is the target unless the change concerns one of the places. A change to
    // kHeaderCenter or kLockedHeaderCenter makes kHeaderCenter the target, and only that one is
    // written.
    Fid target = fid::kHeaderFooter;
    // Relies on the ids from kHeaderLeft to kFooterRight being consecutive.
    for (Fid place = fid::kHeaderLeft; place <= fid::kFooterRight; ++place) {
        if (changed_ == place || changed_ == place + kDistance) target = place;
    }
    if (const auto wanted = Current(target + kDistance)) StrongSet(target, *wanted);
    RaiseIfJustLocked(fid::kHeaderFooterLock, fid::kHeaderFooter);
}

void DependentRules::ApplyFixedValues441And309() {
    constexpr JobLock kDriverJobs{fid::kConfidentialJobLock, fid::kLockedConfidentialJob, fid::kLockedNoStoredJob,
                                  fid::kStoredJob, fid::kConfidentialJob};
    constexpr JobLock kPanelJobs{fid::kPanelJobLock, fid::kLockedPanelConfidentialJob, fid::kLockedPanelNoStoredJob,
                                 fid::kPanelStoredJob, fid::kPanelConfidentialJob};
    // The choice depends on whether the driver lock can be read, not on whether it is on. The
    // panel set is used only where the driver lock is missing.
    const JobLock& jobs = Current(kDriverJobs.lock) ? kDriverJobs : kPanelJobs;
    const auto confidential = Current(jobs.forcesConfidential);
    const auto notStored = Current(jobs.forbidsStored);
    if (!IsEngaged(jobs.lock) || !confidential || !notStored) return;

    // Forcing a confidential job also rules out a stored one, which is switched off first. With
    // only forbidsStored on, the confidential job is not touched; with both switches off nothing
    // is written.
    if (*confidential == toggle::kOn || *notStored == toggle::kOn) StrongSet(jobs.storedJob, toggle::kOff);
    if (*confidential == toggle::kOn) StrongSet(jobs.confidentialJob, toggle::kOn);
    RaiseIfJustLocked(jobs.lock, jobs.storedJob);
    // Raised second, so it lands directly behind the same anchor and ahead of the stored job.
    RaiseIfJustLocked(jobs.lock, jobs.confidentialJob);
}

}  // namespace UICore
