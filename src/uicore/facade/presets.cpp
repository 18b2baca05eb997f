// An element's recommendations as data: asking them, writing them, and comparing the settings with a preset's.
#include <algorithm>

#include "platform/text.h"
#include "uicore/nodes/recommend_entry.h"
#include "uicore/ui_core.h"

namespace UICore {
namespace {

/// The attribute of the Recommend's last entry for the function that has it.
std::optional<Eid> LastEntryAttribute(const CCoreBaseInfo& recommend, Fid target, Attr id) {
    // Overwritten at each hit, so of two entries for the function that both carry the attribute
    // the later one wins, while a later entry without it leaves the earlier answer standing.
    std::optional<Eid> found;
    for (const auto* entry : recommend.GetChildrenByTag(Tag::kElement)) {
        if (entry->GetUIntAttribute(Attr::kFid) == target && entry->HasAttribute(id))
            found = entry->GetUIntAttribute(id);
    }
    return found;
}

// Looks at every child that carries a fid, whatever its tag, and takes out all matches, duplicates
// included. A child without a fid stays.
void RemoveEntries(CCoreBaseInfo& recommend, std::span<const Fid> fids) {
    std::vector<const CCoreBaseInfo*> entries;
    for (const auto& child : recommend.Children()) {
        const auto fid = child->GetUIntAttribute(Attr::kFid);
        if (fid && std::ranges::find(fids, *fid) != fids.end()) entries.push_back(child.get());
    }
    // Removal waits until the search is over, because taking a child out during the loop would
    // change the list being walked.
    for (const auto* entry : entries) recommend.RemoveChild(entry);
}

// Records what a function is set to now, as an entry that a Recommend can hold. A list function
// needs only the eid; the value types add their value. An element without an eid is written as 0.
std::unique_ptr<CCoreBaseInfo> MakeEntry(Fid fid, FunctionType type, const CCoreItemInfo& current) {
    auto entry = std::make_unique<CCoreBaseInfo>(Tag::kElement);
    entry->AddIntAttribute(Attr::kFid, static_cast<int32_t>(fid));
    entry->SetEid(current.GetEid().value_or(0));
    if (type == FunctionType::kInteger) {
        // A current element that holds no number leaves the entry without one, and SameValue later
        // accepts any present value against such an entry.
        if (const auto value = current.GetIntValue()) entry->SetIntValue(*value);
    } else if (type == FunctionType::kReal) {
        if (const auto value = current.GetRealValue()) entry->SetRealValue(*value);
    } else if (type == FunctionType::kString) {
        // Text is stored only if the element states a maximum length, and one character of that
        // length is held back: 16 keeps 15 characters. The max() stops a length of 0 from wrapping
        // round in the unsigned subtraction, so 0 and 1 both store an empty text. Line feeds are
        // widened before the cut, so the limit applies to the widened text.
        if (const auto maxLength = current.GetUIntAttribute(Attr::kMaxLength, Tag::kString)) {
            const auto text = WidenLineFeeds(current.GetChildText(Tag::kString).value_or(L""));
            entry->SetChildText(Tag::kString, text.substr(0, std::max(*maxLength, 1U) - 1));
        }
        entry->TakeResourceIdOf(current);
    }
    return entry;
}

// The two sides are not treated alike. Without a reference any present value passes, so 5 against
// nothing is true; without a current value the answer is false, even when the reference is missing
// too.
template <class T>
bool SameValue(const std::optional<T>& current, const std::optional<T>& reference) {
    return current && (!reference || *current == *reference);
}

// Resource ids decide before text does. If only one side has an id, or the ids differ, the strings
// differ whatever their text; equal ids settle it without reading the text. Only when neither side
// has an id are the texts compared, and then both must be present.
bool SameString(const CCoreBaseInfo& current, const CCoreBaseInfo& reference) {
    const auto resourceId = current.GetIntAttribute(Attr::kDataRscid);
    if (resourceId != reference.GetIntAttribute(Attr::kDataRscid)) return false;
    if (resourceId) return true;
    const auto text = current.GetStringText();
    const auto referenceText = reference.GetStringText();
    return text && referenceText && WidenLineFeeds(*text) == WidenLineFeeds(*referenceText);
}

/// What a preset that does not give the function a value expects of it; null when it expects nothing.
const CCoreBaseInfo* DefaultReference(CCoreFunction& function) {
    // A list that has no default element also yields null here, which MatchesPreset takes as
    // agreement.
    if (function.GetFunctionType() == FunctionType::kList) return function.GetDefaultElement();
    if (function.GetFunctionType() == FunctionType::kInteger && function.HasAnyFlag(function_flag::kCountryUnits)) {
        return nullptr;
    }
    return function.GetPristineElement();
}

// An unknown device class counts as not monochrome, so the colour exception in ListMatchesPreset
// does not apply to it.
bool IsMonochromeDevice(std::optional<Eid> deviceClass) {
    if (!deviceClass) return false;
    const Eid known = *deviceClass;
    return known == device_class::kMonochrome || known == device_class::kWideMonochrome ||
           known == device_class::kFineMonochrome || known == device_class::kWideFineMonochrome;
}

}  // namespace

/// Stricter than the test that applies a recommendation: eids are compared as they are, and a missing function fails.
bool CUICore::RecommendConditionHolds(const CCoreBaseInfo& condition) const {
    // Every entry must hold, so a condition without entries is met. Inversion flips the
    // comparison: for an entry with eid 3 and inversion, a current 3 fails and a current 5 passes.
    // A function without a current eid fails either way, because that is tested before the
    // inversion.
    return std::ranges::all_of(condition.GetChildrenByTag(Tag::kElement), [this](const CCoreBaseInfo* entry) {
        const auto current = GetCurrentEid(entry->GetUIntAttribute(Attr::kFid).value_or(0));
        return current && (*current == entry->GetEid().value_or(0)) != entry->IsAttributeTrue(Attr::kInversion);
    });
}

// Walks the element's Recommends in order and returns the first whose condition holds. Several
// conditions in one Recommend are alternatives, whereas the entries inside one condition must all
// hold. Recommends that lack the target or the attribute are passed over.
Answer<Eid> CUICore::FindRecommended(const CNodeDataAccessor& element, Fid target, Attr id) const {
    if (element.kind != KeyKind::kElement) return NoAnswer::kAbsent;
    const auto owner = ResolveListElement(element);
    if (!owner) return owner.Reason();

    std::optional<Eid> fallback;
    for (const auto* recommend : (*owner)->GetRecommendChildren()) {
        const auto candidate = LastEntryAttribute(*recommend, target, id);
        if (!candidate) continue;
        const auto conditions = recommend->GetChildrenByTag(Tag::kCondition);
        // An unconditional Recommend is only remembered, since a later one with a condition that
        // holds takes precedence. With A unconditional and then B conditional, the answer is B
        // while its condition holds and A otherwise. Of several unconditional ones the last is
        // kept.
        if (conditions.empty()) fallback = candidate;
        if (std::ranges::any_of(conditions, [this](const auto* c) { return RecommendConditionHolds(*c); })) {
            return candidate;
        }
    }
    return fallback;
}

Answer<Eid> CUICore::GetRecommendedElement(const CNodeDataAccessor& element, Fid target) const {
    return FindRecommended(element, target, Attr::kEid);
}

// Answers only from entries that carry the group attribute; one that names its element by eid
// alone is not found here.
Answer<Eid> CUICore::GetRecommendedGroupMainElement(const CNodeDataAccessor& element, Fid target) const {
    return FindRecommended(element, target, Attr::kSetgroupMaineid);
}

// Rewrites what the element recommends for the given functions from their current settings.
// Without merge the old Recommends are dropped whole; with merge only the entries for these
// functions are replaced.
HRESULT CUICore::SetElementRecommends(const CNodeDataAccessor& element, std::span<const Fid> fids, bool merge) {
    if (element.kind != KeyKind::kElement) return S_FALSE;
    const auto owner = ResolveListElement(element);
    if (!owner) return owner.Code();

    CCoreBaseInfo* kept = nullptr;
    for (auto* recommend : (*owner)->GetRecommendChildren()) {
        if (merge) {
            // Every Recommend is cleared of these functions, not just the one that receives the
            // new entries, so that no older entry for them is left to compete. The last Recommend
            // visited becomes the receiver.
            RemoveEntries(*recommend, fids);
            kept = recommend;
        } else {
            (*owner)->RemoveChild(recommend);
        }
    }
    // Reached without merge, or when there was no Recommend to merge into. The new one has no
    // condition, so FindRecommended treats it as a fallback.
    if (!kept) kept = &(*owner)->AddChild(std::make_unique<CCoreBaseInfo>(Tag::kRecommend));
    for (const Fid fid : fids) {
        // A function with no element in the view gets no entry; in a merge its former entry is
        // already gone by now.
        if (const auto* current = selectionView_.GetElement(fid)) {
            kept->AddChild(MakeEntry(fid, GetFunctionType(fid), *current));
        }
    }
    return S_OK;
}

// Compares every function of the model with the preset, not only those the preset names: a
// function without an entry has to be at its default. A shortcut preset is judged by its own
// entries alone. The first mismatch ends the search.
bool CUICore::IsPresetMatching(Eid preset) const {
    const auto* element = preset != preset::kNone ? FindElementNode(fid::kPreset, preset) : nullptr;
    const auto* recommend = element ? element->FindChild(Tag::kRecommend) : nullptr;
    if (!recommend) return false;
    const bool shortcut = element->IsAttributeTrue(Attr::kShortcutPreset);

    std::unordered_map<Fid, const CCoreBaseInfo*> entries;
    for (const auto& entry : recommend->Children()) {
        // The first entry for a function counts and later duplicates are ignored, in line with
        // AddTargets, which applies the first one of a Recommend.
        if (const auto fid = RecommendedFid(*entry)) entries.try_emplace(*fid, entry.get());
    }
    for (const auto& [fid, function] : functions_) {
        const auto found = entries.find(fid);
        const auto* entry = found == entries.end() ? nullptr : found->second;
        if (IsLeftOutOfPresets(*function) || (shortcut && !entry)) continue;
        if (!MatchesPreset(*function, entry)) return false;
    }
    return true;
}

// The passwords are refused before the lookup, so the answer for them does not depend on the model
// having such functions.
bool CUICore::IsExcludedFromPresets(Fid fid) const {
    // A password kept in a preset would be stored in the clear and handed to whoever applies the preset.
    if (fid == fid::kJobPassword || fid == fid::kAccessPassword) return true;
    const auto* function = FindFunction(fid);
    if (!function) return false;
    const auto exclusion = function->GetIntAttribute(Attr::kPresetExclusion);
    // The attribute, when present, overrules the flag in both directions: a value of 0 lets a
    // function into presets even though its flag would keep it out.
    return exclusion ? *exclusion != 0 : function->HasAnyFlag(function_flag::kNotInPresets);
}

// Follows the same precedence of attribute over flag as IsExcludedFromPresets, but has no part in
// IsPresetMatching: a hidden function is still compared.
bool CUICore::IsHiddenFromSettingsList(Fid fid) const {
    const auto* function = FindFunction(fid);
    if (!function) return false;
    const auto hide = function->GetIntAttribute(Attr::kPresetSettinghide);
    return hide ? *hide != 0 : function->HasAnyFlag(function_flag::kHiddenFromPresetList);
}

bool CUICore::IsLeftOutOfPresets(const CCoreFunction& function) const {
    if (IsExcludedFromPresets(function.GetFid())) return true;
    // Either flag is enough, but the function is left out only while its lock is engaged. Once
    // released, it is compared again.
    return function.HasAnyFlag(function_flag::kLockable | function_flag::kLockableInPresets) && IsForceLocked(function);
}

// An entry marked as set-to-default is treated like a missing entry, so both are measured against
// the function's default. No reference at all means that any setting agrees.
bool CUICore::MatchesPreset(CCoreFunction& function, const CCoreBaseInfo* entry) const {
    const auto* reference = !entry || entry->IsAttributeTrue(Attr::kSetdefault) ? DefaultReference(function) : entry;
    if (!reference) return true;
    const auto* current = function.GetCurrentElement();
    switch (function.GetFunctionType()) {
        case FunctionType::kList: return ListMatchesPreset(function, *reference);
        case FunctionType::kInteger: return current && SameValue(current->GetIntValue(), reference->GetIntValue());
        case FunctionType::kReal: return current && SameValue(current->GetRealValue(), reference->GetRealValue());
        case FunctionType::kString: return current && SameString(*current, *reference);
        default: return true;
    }
}

bool CUICore::ListMatchesPreset(CCoreFunction& function, const CCoreBaseInfo& reference) const {
    const auto current = function.GetCurrentEid();
    if (!current) return false;
    // An eid in the reference takes precedence; the group's main eid is consulted only without
    // one. With main eid 10 and no eid, a current 12 passes if it belongs to the group of 10; with
    // eid 10 given, 12 gets no such allowance. A reference with neither accepts any current
    // element.
    const bool byGroup = !reference.GetEid();
    const auto wanted = byGroup ? reference.GetUIntAttribute(Attr::kSetgroupMaineid) : reference.GetEid();
    if (!wanted || *wanted == *current) return true;

    // A different photo setting counts as a mismatch only while the photo language and monochrome
    // output are both selected. If either function is missing, its comparison is false and the
    // difference is overlooked.
    if (function.GetFid() == fid::kMonochromePhoto) {
        const bool inEffect = GetCurrentEid(fid::kPrinterLanguage) == printer_language::kPhoto &&
                              GetCurrentEid(fid::kOutputColor) == output_color::kMonochrome;
        return !inEffect;
    }
    if (byGroup && function.IsCurrentInGroupOf(*wanted)) return true;
    // A monochrome device cannot follow a preset into colour.
    return function.GetFid() == fid::kOutputColor && IsMonochromeDevice(GetCurrentEid(fid::kDeviceClass)) &&
           function.GetDefaultEid() == output_color::kColor && *current == output_color::kMonochrome &&
           *wanted == output_color::kColor;
}

}  // namespace UICore
