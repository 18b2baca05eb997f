#pragma once

#include <array>

#include "uicore/validation/validator.h"

namespace UICore {

/// The functions that the offset range bounds: the two binding margins from above, the offsets on both sides.
inline constexpr std::array kRangeLimitedFunctions = {fid::kBindingMargin, fid::kBackBindingMargin, fid::kFrontOffsetX,
                                                      fid::kFrontOffsetY,  fid::kBackOffsetX,       fid::kBackOffsetY};

constexpr bool IsBindingMargin(Fid fid) {
    return fid == fid::kBindingMargin || fid == fid::kBackBindingMargin;
}

constexpr bool IsCustomSizeAxis(Fid fid) {
    return fid >= fid::kCustomWidthMm && fid <= fid::kCustomLengthInch;
}

/// The fixed rules that bring dependent settings into line after one function has changed. They read and write
/// through the plain facade, so no lock stops them and they do not set each other off. A rule ends quietly where
/// the model lacks a function that it reads.
class DependentRules {
public:
    DependentRules(CUICoreDataValidater& model, Fid changed) : model_(model), changed_(changed) {}

    HRESULT Run();

private:
    /// One lock of a stored or confidential job, with the switches that it has and the functions that they fix.
    struct JobLock {
        Fid lock, forcesConfidential, forbidsStored, storedJob, confidentialJob;
    };

    void SyncFunction21();
    void SyncFunctions27And117();
    void DeriveFunction117();
    void SyncFunction27();
    void SyncFunctions100And102();
    void ResolveConflict20And23() { ResolveConflict(fid::kPagesPerSheet, fid::kPoster); }
    void ResolveConflict202And26() { ResolveConflict(fid::kFoldedCard, fid::kTwoSided); }
    void ResolveConflict(Fid first, Fid second);
    void ApplyFunction112();
    HRESULT ClampToRangeLimit();
    HRESULT RecheckOptionalInputBin();

    void SyncOutputPaper();
    void ReconcileBorderless(Eid paper, Eid output);
    void LeaveUnfedOutputPaper(Eid paper, Eid output);
    void ReconcileUnzoomed(Eid paper, Eid output);
    void LeaveRuledOutPaper(Eid output);
    void ScaleToOutputPaper();
    void SetZoom(Eid mode);
    bool CanBeOutputPaper(Eid paper) const;
    bool IsOutputPaperRuledOut(Eid paper) const;

    void ApplyFixedValue40() { ApplyFixedStamp(fid::kStampLock, fid::kLockedStamp, fid::kStamp); }
    void ApplyFixedValue411() { ApplyFixedStamp(fid::kCopyGuardLock, fid::kLockedCopyGuard, fid::kCopyGuard); }
    void ApplyFixedValue26() { ApplyFixedValue(fid::kTwoSidedLock, fid::kLockedTwoSided, fid::kTwoSided); }
    void ApplyFixedValue6() { ApplyFixedValue(fid::kOutputColorLock, fid::kLockedOutputColor, fid::kOutputColor); }
    void ApplyFixedValue20();
    void ApplyFixedValues123To129();
    void ApplyFixedValues441And309();
    void ApplyFixedStamp(Fid lock, Fid fixed, Fid target);
    void ApplyFixedValue(Fid lock, Fid fixed, Fid target);
    bool Enforce(Fid fixed, Fid target);
    bool IsEngaged(Fid lock) const;
    void RaiseIfJustLocked(Fid lock, Fid target);

    // The model's own reads, past any override of the validator's.
    std::optional<Eid> Current(Fid fid) const { return model_.CUICore::GetCurrentElement(fid).AsOptional(); }
    std::optional<int32_t> Integer(Fid fid) const { return model_.CUICore::GetIntegerValue(fid).AsOptional(); }
    HRESULT Set(Fid fid, Eid eid);
    HRESULT SetToDefault(Fid fid);
    /// Wins every conflict, with the element's recommendations.
    void StrongSet(Fid fid, Eid eid);
    void ClampInteger(Fid fid, Range<int32_t> range);

    CUICoreDataValidater& model_;
    Fid changed_;
    Eid zoom_ = zoom::kOff;  ///< What the output-paper rule has read, or last asked for.
};

}  // namespace UICore
