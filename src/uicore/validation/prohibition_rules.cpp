#include "uicore/validation/prohibition_rules.h"

#include <algorithm>
#include <utility>

#include "uicore/nodes/node_messages.h"
#include "uicore/snapshot.h"
#include "uicore/validation/priority.h"

namespace UICore {
namespace {

RuleEntry ReadEntry(const CCoreBaseInfo& node) {
    return {node.GetUIntAttribute(Attr::kFid).value_or(0), node.GetEid().value_or(0),
            node.IsAttributeTrue(Attr::kInversion)};
}

/// One Element of a Condition against its function's current element: by value where both have one, else by eid.
bool ConditionEntryHolds(const CCoreBaseInfo& node, const RuleEntry& entry, const CCoreBaseInfo& current) {
    const auto wantedValue = node.GetIntValue();
    const auto value = current.GetIntValue();
    const bool holds =
        wantedValue && value ? (*wantedValue == *value) != entry.inverted : entry.Holds(current.GetEid().value_or(0));
    if (!holds) return false;
    const auto wantedText = node.GetStringText();
    const auto text = wantedText ? current.GetStringText() : std::nullopt;
    return !text || *text == *wantedText;
}

}  // namespace

bool RuleEntry::Holds(Eid actual) const {
    const bool named = eid == eid::kFirstUserDefined ? actual >= eid::kFirstUserDefined : actual == eid;
    return named != inverted;
}

void CCoreProhibitInfo::Compile() {
    spilled_.clear();
    count_ = 0;
    ReserveEntries(Children().size());
    std::vector<const CCoreBaseInfo*> compiled;
    for (const auto& child : Children()) {
        if (!child->HasTag(Tag::kElement)) continue;
        AddEntry(ReadEntry(*child));
        compiled.push_back(child.get());
    }
    for (const auto* child : compiled) RemoveChild(child);
}

void CCoreProhibitInfo::ReserveEntries(size_t count) {
    if (count > kKeptInPlace) spilled_.reserve(count);
}

void CCoreProhibitInfo::AddEntry(const RuleEntry& entry) {
    const auto key = [](const RuleEntry& entry) { return std::pair(entry.fid, entry.eid); };
    const std::span<RuleEntry> entries(Data(), count_);
    const auto place = std::ranges::lower_bound(entries, key(entry), {}, key);
    if (place != entries.end() && key(*place) == key(entry)) return;
    const auto at = static_cast<size_t>(place - entries.begin());
    if (count_ < kKeptInPlace) {
        std::copy_backward(inPlace_.begin() + at, inPlace_.begin() + count_, inPlace_.begin() + count_ + 1);
        inPlace_[at] = entry;
    } else {
        if (count_ == kKeptInPlace) spilled_.assign(inPlace_.begin(), inPlace_.end());
        spilled_.insert(spilled_.begin() + static_cast<std::ptrdiff_t>(at), entry);
    }
    ++count_;
}

bool CCoreProhibitInfo::IsForcible() const {
    return (GetUIntAttribute(Attr::kFlag).value_or(0) & prohibit_flag::kForcible) != 0;
}

void CCoreProhibit::BuildIndex(RuleList rules) {
    functions_.Clear();
    indexed_.clear();
    reach_.clear();
    rules_ = std::move(rules);
    // The index is gathered in rule order and then put in function order in place: the heap hands a large block out
    // in fresh pages each time, so a load's blocks stay few and small.
    std::vector<uint32_t> place = GatherRules();
    PlaceRuns();
    GatherReach(place);
    PutInFunctionOrder(place);
}

std::vector<uint32_t> CCoreProhibit::GatherRules() {
    // Each rule's first entry for each function that it names: a rule's entries are in fid order.
    std::vector<uint32_t> functionOf;
    indexed_.reserve(2 * rules_.size());  // most rules name two functions
    functionOf.reserve(2 * rules_.size());
    for (const auto& rule : rules_) {
        const size_t first = indexed_.size();
        const auto entries = rule->Entries();
        for (size_t entry = 0; entry < entries.size(); ++entry) {
            const RuleEntry& taken = entries[entry];
            if (entry > 0 && entries[entry - 1].fid == taken.fid) continue;
            const auto function = static_cast<uint32_t>(functions_.Add(taken.fid, {.fid = taken.fid}).position);
            ++functions_.Values()[function].ruleCount;
            indexed_.push_back({rule.get(), taken.eid, taken.inverted});
            functionOf.push_back(function);
        }
        // Each function of the rule reaches its others.
        for (size_t at = first; at < indexed_.size(); ++at) {
            functions_.Values()[functionOf[at]].reachCount += static_cast<uint32_t>(indexed_.size() - first - 1);
        }
    }
    return functionOf;
}

void CCoreProhibit::PlaceRuns() {
    uint32_t rulesBefore = 0;
    uint32_t reachBefore = 0;
    for (auto& function : functions_.Values()) {
        function.firstRule = std::exchange(rulesBefore, rulesBefore + function.ruleCount);
        function.firstReach = std::exchange(reachBefore, reachBefore + function.reachCount);
        function.ruleCount = function.reachCount = 0;
    }
    reach_.resize(reachBefore);
}

void CCoreProhibit::GatherReach(std::span<const uint32_t> functionOf) {
    const auto functions = functions_.Values();
    for (size_t first = 0; first < indexed_.size();) {
        size_t end = first + 1;
        while (end < indexed_.size() && indexed_[end].rule == indexed_[first].rule) ++end;
        for (size_t at = first; at < end; ++at) {
            auto& function = functions[functionOf[at]];
            for (size_t other = first; other < end; ++other) {
                if (other != at) reach_[function.firstReach + function.reachCount++] = functions[functionOf[other]].fid;
            }
        }
        first = end;
    }
    for (auto& function : functions) {
        const auto reach = std::span(reach_).subspan(function.firstReach, function.reachCount);
        std::ranges::sort(reach);
        function.reachCount = static_cast<uint32_t>(std::unique(reach.begin(), reach.end()) - reach.begin());
    }
}

void CCoreProhibit::PutInFunctionOrder(std::vector<uint32_t>& functionOf) {
    // Each function's rules keep the order of `rules_`.
    auto& place = functionOf;
    for (auto& entry : place) {
        auto& function = functions_.Values()[entry];
        entry = function.firstRule + function.ruleCount++;
    }
    for (size_t at = 0; at < indexed_.size(); ++at) {
        while (place[at] != at) {
            std::swap(indexed_[at], indexed_[place[at]]);
            std::swap(place[at], place[place[at]]);
        }
    }
}

std::span<const Fid> CCoreProhibit::Reach(Fid fid) const {
    const auto* function = functions_.Find(fid);
    if (!function) return {};
    return std::span(reach_).subspan(function->firstReach, function->reachCount);
}

bool CCoreProhibit::Matches(const CCoreProhibitInfo& rule, Fid fid, Eid candidate) const {
    return std::ranges::all_of(rule.Entries(), [&](const RuleEntry& entry) {
        if (entry.fid == fid) return entry.Holds(candidate);
        const auto* current = view_.GetElement(entry.fid);
        return current && entry.Holds(current->GetEid().value_or(0));
    });
}

/// Of the functions that a rule ties together, the one that comes last in the priority order yields.
bool CCoreProhibit::MustYield(const CCoreProhibitInfo& rule, Fid fid) const {
    if (rule.Entries().size() == 1) return true;
    bool namesAnother = false;
    for (const auto& entry : rule.Entries()) {
        if (entry.fid == fid) continue;
        if (!priority_.IsBefore(fid, entry.fid)) return false;
        namesAnother = true;
    }
    return namesAnother;
}

bool CCoreProhibit::IsSkipCase(const CCoreProhibitInfo& rule, Fid fid, const CCoreBaseInfo& candidate) const {
    const uint32_t flags = rule.GetUIntAttribute(Attr::kFlag).value_or(0);
    if ((flags & prohibit_flag::kSkipCases) == 0) return false;
    return std::ranges::any_of(rule.Entries(), [&](const RuleEntry& entry) {
        const auto* element = entry.fid == fid ? &candidate : view_.GetElement(entry.fid);
        const uint32_t shared = flags & element->GetUIntAttribute(Attr::kSkipprohibitCase).value_or(0);
        return (shared & prohibit_flag::kSkipCases) != 0 && (shared & prohibit_flag::kSkipBins) != 0;
    });
}

const CCoreProhibitInfo* CCoreProhibit::FindProhibitingRule(Fid fid, const CCoreBaseInfo& element) const {
    const auto* function = functions_.Find(fid);
    if (!function) return nullptr;
    const Eid candidate = element.GetEid().value_or(0);
    for (const auto& indexed : std::span(indexed_).subspan(function->firstRule, function->ruleCount)) {
        const CCoreProhibitInfo* rule = indexed.rule;
        if (indexed.Holds(candidate) && Matches(*rule, fid, candidate) && MustYield(*rule, fid) &&
            !IsSkipCase(*rule, fid, element)) {
            return rule;
        }
    }
    return nullptr;
}

bool CCoreProhibit::IsProhibited(Fid fid, const CCoreBaseInfo* element, MessageList* messages) const {
    if (!element) return true;
    const auto* rule = FindProhibitingRule(fid, *element);
    if (rule) AppendMessages(*rule, messages);
    return rule != nullptr;
}

bool CCoreProhibit::ConditionHolds(const CCoreBaseInfo& condition) const {
    for (const auto& child : condition.Children()) {
        if (!child->HasTag(Tag::kElement)) continue;
        const auto entry = ReadEntry(*child);
        const auto* current = view_.GetElement(entry.fid);
        if (!current) return true;
        if (!ConditionEntryHolds(*child, entry, *current)) return false;
    }
    return true;
}

bool CCoreProhibit::EvaluateProhibitCondition(const CCoreBaseInfo* node) const {
    if (!node) return false;
    if (node->HasTag(Tag::kCondition)) return ConditionHolds(*node);
    bool unconditional = true;
    for (const auto& child : node->Children()) {
        if (!child->HasTag(Tag::kCondition)) continue;
        if (ConditionHolds(*child)) return true;
        unconditional = false;
    }
    return unconditional;
}

}  // namespace UICore
