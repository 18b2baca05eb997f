/*
 * Puts the settings lock and the value limits in front of the base model's reads and writes, and
 * starts the dependent rules after an element change. A read that asks for a default may find a
 * substitute first, the installed language or a paper dimension; otherwise its options are
 * corrected for a locked function and CUICore answers. A write is refused, adjusted or passed on,
 * and of the setters only the element setter goes on to ValidateItemRules, which gives the change
 * to a DependentRules object.
 */
#include "uicore/validation/validator.h"

#include <algorithm>

#include "uicore/validation/dependent_rules.h"

namespace UICore {

HRESULT CUICoreDataValidater::Initialize(const LoadOptions& options) {
    const HRESULT result = CUICore::Initialize(options);
    capsVariant_ = (GetPrinterCaps() & caps_common::kRestrictedLayout) != 0;
    return result;
}

Answer<KeyList> CUICoreDataValidater::EnumElements(Fid fid, EnumMode mode) const {
    if (fid == fid::kPaperSize && mode == EnumMode::kAll) {
        const Eid combining = GetCurrentElement(fid::kJobCombining).value_or(job_combining::kOff);
        // With the capability bit set, only the restricted combining drops the logical papers;
        // without it, any setting but off does. A combining that gives no answer counts as off.
        if (capsVariant_ ? combining == job_combining::kRestricted : combining != job_combining::kOff) {
            mode = EnumMode::kWithoutLogical;
        }
    }
    return CUICore::EnumElements(fid, mode);
}

/// A locked function's default is the value that it is locked at.
ReadOptions CUICoreDataValidater::UnderLock(Fid fid, ReadOptions options) const {
    // A forced read keeps the flag and so still asks for the real default of a locked function.
    if (!options.force && IsFunctionLocked(fid)) options.useDefault = false;
    return options;
}

Answer<Eid> CUICoreDataValidater::GetCurrentElement(Fid fid, ReadOptions options) const {
    if (fid == fid::kPrinterLanguage && options.useDefault) {
        if (auto installed = CUICore::GetCurrentElement(fid::kDefaultPrinterLanguage)) return installed;
    }
    return CUICore::GetCurrentElement(fid, UnderLock(fid, options));
}

Answer<int32_t> CUICoreDataValidater::GetIntegerValue(Fid fid, ReadOptions options) const {
    if (options.useDefault && IsCustomSizeAxis(fid)) {
        if (auto dimension = GetDefaultPaperDimension(fid)) return dimension;
    }
    return CUICore::GetIntegerValue(fid, UnderLock(fid, options));
}

// kAbsent means that no limit applies here: SetIntegerValue then leaves the value unclamped, and
// GetIntegerRange falls back to the base range.
Answer<Range<int32_t>> CUICoreDataValidater::GetValueLimits(Fid fid) const {
    if (IsCustomSizeAxis(fid)) return GetCurrentCustomSizeLimits(fid);
    if (std::ranges::find(kRangeLimitedFunctions, fid) != kRangeLimitedFunctions.end()) return GetRangeLimits(fid);
    return NoAnswer::kAbsent;
}

Answer<Range<int32_t>> CUICoreDataValidater::GetIntegerRange(Fid fid) const {
    if (auto limits = GetValueLimits(fid)) return limits;
    return CUICore::GetIntegerRange(fid);
}

Answer<double> CUICoreDataValidater::GetRealValue(Fid fid, ReadOptions options) const {
    return CUICore::GetRealValue(fid, UnderLock(fid, options));
}

Answer<std::wstring> CUICoreDataValidater::GetStringValue(Fid fid, ReadOptions options) const {
    return CUICore::GetStringValue(fid, UnderLock(fid, options));
}

HRESULT CUICoreDataValidater::SetIntegerValue(Fid fid, int32_t value, const WriteOptions& options) {
    if (RefusesChange(fid, options.force)) return S_FALSE;
    if (!options.useDefault) {
        // An explicit value outside the limits is moved to the nearest one, not refused: with
        // limits 900 to 3000, 5000 is stored as 3000.
        if (const auto limits = GetValueLimits(fid)) value = limits->Clamp(value);
    } else if (const auto dimension = GetDefaultPaperDimension(fid)) {
        // The dimension goes out as an ordinary value. Fresh options carry over only the messages,
        // because a useDefault left set would ask the base for its own default instead.
        return CUICore::SetIntegerValue(fid, *dimension, {.messages = options.messages});
    }
    return CUICore::SetIntegerValue(fid, value, options);
}

HRESULT CUICoreDataValidater::SetRealValue(Fid fid, double value, const WriteOptions& options) {
    if (RefusesChange(fid, options.force)) return S_FALSE;
    return CUICore::SetRealValue(fid, value, options);
}

HRESULT CUICoreDataValidater::SetStringValue(Fid fid, std::wstring_view text, const WriteOptions& options) {
    if (RefusesChange(fid, options.force)) return S_FALSE;
    if (!options.useDefault) {
        const auto shortest = ElementAttribute(fid, eid::kValue, Attr::kMin);
        const auto longest = ElementAttribute(fid, eid::kValue, Attr::kMax);
        // Text of the wrong length is refused, not cut, and a missing attribute sets no bound.
        // cmp_less and cmp_greater compare the signed attribute with the unsigned size without
        // turning a negative number into a huge one.
        if (shortest && std::cmp_less(text.size(), *shortest)) return S_FALSE;
        if (longest && std::cmp_greater(text.size(), *longest)) return S_FALSE;
    }
    return CUICore::SetStringValue(fid, text, options);
}

HRESULT CUICoreDataValidater::SetCurrentElement(Fid fid, Eid eid, const SelectOptions& options) {
    if (RefusesChange(fid, options.overrideLock)) return S_FALSE;
    SelectOptions effective = options;
    if (fid == fid::kPrinterLanguage && options.useDefault) {
        if (const auto installed = GetCurrentElement(fid::kDefaultPrinterLanguage)) {
            eid = *installed;
            effective.useDefault = false;
        }
    }
    const HRESULT result = CUICore::SetCurrentElement(fid, eid, effective);
    if (result != S_OK || !options.checkAndPropagate) return result;

    // A named local, so that it lives until the rules have run; a temporary would be destroyed
    // before they start. The return above keeps failed and non-propagating changes from getting
    // here.
    const RaisedPriority raised(Priority(), fid, options.raiseFirst);
    return ValidateItemRules(fid);
}

HRESULT CUICoreDataValidater::ValidateAllItems() {
    // The call must stay qualified: the RecheckAll override leads back to this method and would
    // recurse without end.
    const HRESULT result = CUICore::RecheckAll();
    if (result != S_OK) return result;
    // Runs only after the full re-check succeeded. The result of each function's rules is dropped,
    // so one failure does not stop the functions after it.
    for (const Fid fid : GetFunctionIds(FunctionOrder::kByPriority)) ValidateItemRules(fid);
    return S_OK;
}

HRESULT CUICoreDataValidater::ValidateItemRules(Fid changed) {
    return DependentRules(*this, changed).Run();
}

}  // namespace UICore
