// Selecting an element, and what follows from it: its recommendations, then a re-check of the functions that it
// can have made prohibited.
#include <algorithm>

#include "platform/text.h"
#include "uicore/nodes/node_messages.h"
#include "uicore/nodes/recommend_entry.h"
#include "uicore/ui_core.h"

namespace UICore {
namespace {

constexpr uint32_t kPresetBlockedMessage = preset_message::kBlocked;

// Pairs a function with the entry that claims it. The entry is borrowed from the element's tree,
// so a list of targets must not outlive that tree.
struct Target {
    Fid fid;
    const CCoreBaseInfo* entry;
};

bool Names(std::span<const Target> targets, Fid fid) {
    return std::ranges::find(targets, fid, &Target::fid) != targets.end();
}

/// Adds the entries of one Recommend; none of them when it names a function that an earlier one has claimed.
void AddTargets(const CCoreBaseInfo& recommend, std::vector<Target>& targets) {
    // Marks where this Recommend's own additions begin, for both the conflict test and the
    // rollback. With 1 and 2 already claimed, a Recommend naming 3 and then 2 first adds 3, then
    // meets 2 and shrinks the list back to two targets, so 3 is dropped as well.
    const size_t earlier = targets.size();
    for (const auto& entry : recommend.Children()) {
        const auto fid = RecommendedFid(*entry);
        if (!fid) continue;
        if (Names(std::span(targets).first(earlier), *fid)) {
            targets.resize(earlier);
            return;
        }
        // A repeat inside the same Recommend is no conflict: its first entry stays and the rest
        // are skipped.
        if (!Names(targets, *fid)) targets.push_back({*fid, entry.get()});
    }
}

/// The node that says what a recommended function becomes, and the element that it names.
struct Proposal {
    // Kept apart from the eid because the two can come from different places: for a group entry
    // the eid is the group's main element, while the source itself has no eid.
    // CopyRecommendedValue reads the value from the source.
    const CCoreBaseInfo* source;
    Eid eid;
};

// A missing element gives no proposal, so the function is left alone; an element without an eid is
// proposed as 0.
std::optional<Proposal> ProposeElement(const CCoreBaseInfo* element) {
    if (!element) return std::nullopt;
    return Proposal{element, element->GetEid().value_or(0)};
}

// The order of the tests is the precedence: set-to-default, then keep-current, then the entry's
// own eid, and last the group's main element, which is used only for a list function.
std::optional<Proposal> Propose(CCoreFunction& function, const CCoreBaseInfo& entry) {
    if (entry.GetIntAttribute(Attr::kSetdefault).value_or(0) != 0) {
        // The one element of a value function holds its current value; the default is in the model's copy.
        if (function.GetFunctionType() != FunctionType::kList) return ProposeElement(function.GetPristineElement());
        return ProposeElement(function.GetDefaultElement());
    }
    if (entry.GetIntAttribute(Attr::kSetcurrent).value_or(0) != 0) return ProposeElement(function.GetCurrentElement());
    const auto groupMain = entry.GetUIntAttribute(Attr::kSetgroupMaineid);
    if (entry.GetEid() || function.GetFunctionType() != FunctionType::kList || !groupMain) {
        return ProposeElement(&entry);
    }
    // A current element that already belongs to the group is left as it is. With main eid 10, a
    // current 12 from that group gives no proposal, while one from outside it gives 10.
    if (function.IsCurrentInGroupOf(*groupMain)) return std::nullopt;
    return Proposal{&entry, *groupMain};
}

}  // namespace

// Selects, then reports to the observer. Past the two branches the function is known to exist,
// which the lines below rely on. A failure gives E_FAIL when the default was asked for and S_FALSE
// when an eid was.
HRESULT CUICore::SetCurrentElement(Fid fid, Eid eid, const SelectOptions& options) {
    if (!IsListOrMissing(fid)) return S_FALSE;
    auto* function = FindFunction(fid);
    if (options.useDefault) {
        if (!function || !SelectDefaultElement(*function)) return E_FAIL;
    } else {
        auto* element = function ? function->FindElementByAnyEid(eid) : nullptr;
        if (!element || !SelectElement(*function, *element, options)) return S_FALSE;
        // Added only once the selection has succeeded, so a refused element leaves none of its own
        // messages through this call.
        AppendElementMessages(*element, options.messages);
    }

    // Read back from the function after the selection, since with useDefault the eid argument does
    // not say what was chosen.
    if (fid == fid::kSettingsLock) settingsLocked_ = function->GetCurrentEid() == toggle::kOn;
    if (!observer_) return S_OK;
    // An explicit choice is reported with the eid the caller gave, not with one read back from the
    // element.
    const auto reported = options.useDefault ? function->GetDefaultEid() : eid;
    return reported ? Notify(static_cast<int32_t>(*reported), fid, options.useDefault) : E_FAIL;
}

bool CUICore::SelectElement(CCoreFunction& function, CCoreItemInfo& element, const SelectOptions& options) {
    // Starts out true; ApplyRecommendation only ever clears it, so a single refused selection is
    // enough to leave it false.
    if (options.allRecommendationsApplied) *options.allRecommendationsApplied = true;
    // A named object, so that it lives to the end of the method: both the recommendations and the
    // recheck below work through priority_ and must run while it exists.
    const RaisedPriority raised(priority_, function.GetFid(), options.raiseFirst);
    const bool selected = function.Select(&element, options.checkAndPropagate ? &rules_ : nullptr, options.messages);
    if (selected && options.applyRecommendations) {
        RecommendChain chain;
        ApplyRecommendations(function.GetFid(), element, options, chain);
    }
    // Runs even if the selection was refused, and after the recommendations, so that the recheck
    // sees the settings they produced.
    if (options.checkAndPropagate) RevalidateInPriorityOrder(options);
    return selected;
}

// Uses its own options instead of a caller's: the rules are always checked, and recommendations
// follow only if the function's flag asks for them. False means that there is no default element
// or that it was refused.
bool CUICore::SelectDefaultElement(CCoreFunction& function) {
    auto* element = function.GetDefaultElement();
    const SelectOptions options{.applyRecommendations = function.HasAnyFlag(function_flag::kDefaultRecommends),
                                .checkAndPropagate = true};
    return element && SelectElement(function, *element, options);
}

HRESULT CUICore::RecheckAll() {
    if (!loaded_) return S_FALSE;
    RevalidateInPriorityOrder({}, true);
    return S_OK;
}

void CUICore::RevalidateInPriorityOrder(const SelectOptions& options, bool everything) {
    // Only the functions that a change can have reached are visited: the others would stay as they are.
    CRecheckQueue::Pass pass(rechecks_, {priority_, rules_, selectionView_}, everything);
    RecommendChain chain;
    for (size_t position = 0; pass.Next(position);) {
        const Fid fid = pass.Order()[position];
        auto* function = FindFunction(fid);
        if (!function) continue;
        const auto recheck =
            function->Revalidate(rules_, function->HasAnyFlag(function_flag::kAlwaysRechecked), options.messages);
        // A function that is not allowed at the moment stays pending, so that it is not forgotten
        // when this pass ends.
        if (!recheck.allowed) pass.KeepPending(fid);
        if (recheck.reported && function->HasAnyFlag(function_flag::kChainsRecommendations)) {
            // The chain can be shared by the whole pass because ApplyRecommendations removes what
            // it adds, which leaves it empty again for the next function.
            ApplyRecommendations(fid, *recheck.reported, options, chain);
        }
    }
}

void CUICore::ApplyRecommendations(Fid owner, const CCoreBaseInfo& element, const SelectOptions& options,
                                   RecommendChain& chain) {
    // Stops a circle: if A recommends B and B leads back to A, the second arrival at A ends here.
    // The chain holds only the path being followed, so the same element may still be applied again
    // on a separate branch.
    if (std::ranges::find(chain, &element) != chain.end()) return;

    std::vector<Target> targets;
    for (const auto& child : element.Children()) {
        // All conditions are evaluated before anything is applied, so one recommendation cannot
        // switch a later Recommend on or off halfway through.
        if (child->HasTag(Tag::kRecommend) && EvaluateConditions(child.get())) AddTargets(*child, targets);
    }
    const auto rank = [this](const Target& target) { return priority_.Rank(target.fid); };
    // Functions without a place in the priority order are dropped. The rest go from the lowest
    // rank up, so each selection is checked against the rules with those ranked before it already
    // made.
    std::erase_if(targets, [&](const Target& target) { return rank(target) == CCorePriority::kUnranked; });
    std::ranges::sort(targets, {}, rank);

    chain.push_back(&element);
    for (const auto& [fid, entry] : targets) {
        if (auto* function = FindFunction(fid)) ApplyRecommendation(owner, *function, *entry, options, chain);
    }
    chain.pop_back();
}

void CUICore::ApplyRecommendation(Fid owner, CCoreFunction& function, const CCoreBaseInfo& entry,
                                  const SelectOptions& options, RecommendChain& chain) {
    const auto proposal = Propose(function, entry);
    if (!proposal) return;
    if (!options.ignoreLocks && IsRecommendationBlocked(owner, function, proposal->eid, options.messages)) return;

    // The rules are passed here whatever options.checkAndPropagate says, unlike the first
    // selection in SelectElement.
    const bool selected = function.SelectByEid(proposal->eid, &rules_, options.messages);
    if (!selected && options.allRecommendationsApplied) *options.allRecommendationsApplied = false;
    CopyRecommendedValue(function, *proposal->source);
    if (selected && function.HasAnyFlag(function_flag::kChainsRecommendations)) {
        ApplyRecommendations(function.GetFid(), *proposal->source, options, chain);
    }
}

/// An engaged lock names, in its own "forcelock_fid", the function that holds the value it enforces. Only that
/// function's recommendations get through.
bool CUICore::IsRecommendationBlocked(Fid owner, const CCoreFunction& function, Eid target,
                                      MessageList* messages) const {
    if (!function.HasAnyFlag(function_flag::kLockable) || !IsForceLocked(function)) return false;
    // Both dereferences depend on the test above: IsForceLocked may be true only if the attribute
    // names a function that exists.
    const CCoreFunction& lock = *FindFunction(*function.GetUIntAttribute(Attr::kForcelockFid));
    const auto enforced = lock.GetUIntAttribute(Attr::kForcelockFid);
    // If function 20 is locked by 30, and 30 names 40 as the holder of the enforced value,
    // recommendations from 40 pass and those from other owners are blocked. A lock that names no
    // holder blocks nothing here.
    if (!enforced || *enforced == owner) return false;

    // The message is for presets only, and only when the enforced setting differs from what the
    // preset wanted. The search keeps it to one per list, however many functions are blocked.
    if (owner == fid::kPreset && messages && lock.HasAnyFlag(function_flag::kReportsBlockedPreset) &&
        HasFunction(*enforced) && GetCurrentEid(*enforced) != target &&
        std::ranges::find(*messages, kPresetBlockedMessage) == messages->end()) {
        messages->push_back(kPresetBlockedMessage);
    }
    return true;
}

void CUICore::CopyRecommendedValue(CCoreFunction& function, const CCoreBaseInfo& source) {
    auto* element = function.GetCurrentElement();
    if (!element) return;
    const Fid fid = function.GetFid();
    switch (function.GetFunctionType()) {
        case FunctionType::kList:
            // The element itself was chosen through SelectByEid, so only the report is left to do.
            // A group entry has no eid and reports nothing.
            if (const auto eid = source.GetEid()) Notify(static_cast<int32_t>(*eid), fid, true);
            break;
        case FunctionType::kInteger:
            // A source without a number leaves the element's present value untouched and sends no
            // report.
            if (const auto value = source.GetIntValue()) {
                element->SetIntValue(*value);
                Notify(*value, fid, true);
            }
            break;
        case FunctionType::kReal:
            if (const auto value = source.GetRealValue()) element->SetRealValue(*value);
            break;
        case FunctionType::kString: {
            // Taken as a separate string before the element is written to, because for a
            // keep-current entry the source and the element are the same node.
            const auto text = WidenLineFeeds(source.GetStringText().value_or(L""));
            element->TakeResourceIdOf(source);
            element->SetChildText(Tag::kString, text);
            // A string with a resource id is reported by that id, any other by its text. An id of
            // 0 counts as none.
            if (const int32_t resourceId = source.GetIntAttribute(Attr::kDataRscid).value_or(0); resourceId != 0) {
                Notify(resourceId, fid, true);
            } else {
                Notify(text, fid, true);
            }
            break;
        }
        default: break;
    }
}

}  // namespace UICore
