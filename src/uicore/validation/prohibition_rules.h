#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "uicore/fid_map.h"
#include "uicore/nodes/node.h"

namespace UICore {

class CCoreDevmode;
class CCorePriority;

/// One element, or with `inverted` every other element, of one function.
struct RuleEntry {
    Fid fid = 0;
    Eid eid = 0;
    bool inverted = false;

    bool Holds(Eid actual) const;
};

/// One forbidden combination of elements.
class CCoreProhibitInfo final : public CCoreBaseInfo {
public:
    CCoreProhibitInfo() : CCoreBaseInfo(Tag::kProhibit) {}

    /// Call once the node is built: turns its Element children into its entries, in (fid, eid) order and without
    /// repeats. Nothing reads a rule's Elements as nodes, so they are not kept.
    void Compile();
    /// Adds one Element's entry as `Compile` takes it, for a reader that builds the rule without its Elements.
    void AddEntry(const RuleEntry& entry);
    /// Room for as many entries as the rule's record has children, so that adding them one by one takes at most one
    /// block.
    void ReserveEntries(size_t count);
    std::span<const RuleEntry> Entries() const { return {Data(), count_}; }
    /// Whether a re-check may settle on an element that this rule prohibits.
    bool IsForcible() const;

private:
    /// Most rules name two or three elements: those are kept in the node itself, and only more in a block of their own.
    static constexpr size_t kKeptInPlace = 3;

    RuleEntry* Data() { return count_ <= kKeptInPlace ? inPlace_.data() : spilled_.data(); }
    const RuleEntry* Data() const { return count_ <= kKeptInPlace ? inPlace_.data() : spilled_.data(); }

    // The count beside the entries kept in place, so that reading most rules' entries touches one small stretch.
    size_t count_ = 0;
    std::array<RuleEntry, kKeptInPlace> inPlace_{};
    std::vector<RuleEntry> spilled_;  // all of them, once there are more than fit in place
};

using RuleList = std::vector<std::unique_ptr<CCoreProhibitInfo>>;

/// The model's prohibition rules, indexed by function and tested against the current selection.
class CCoreProhibit {
public:
    CCoreProhibit(const CCoreDevmode& selectionView, const CCorePriority& priority)
        : view_(selectionView), priority_(priority) {}

    /// Also indexes, for each function, the functions that share a rule with it: what a change of it can reach.
    void BuildIndex(RuleList rules);

    /// The first rule that forbids making `element` current in function `fid`, or null.
    const CCoreProhibitInfo* FindProhibitingRule(Fid fid, const CCoreBaseInfo& element) const;
    /// Appends the prohibiting rule's messages. A null element is prohibited.
    bool IsProhibited(Fid fid, const CCoreBaseInfo* element, MessageList* messages = nullptr) const;
    /// Whether a Condition holds, or one of the Conditions of any other node (true when it has none).
    bool EvaluateProhibitCondition(const CCoreBaseInfo* node) const;
    /// The functions, other than this one, that some rule names together with it; in fid order.
    std::span<const Fid> Reach(Fid fid) const;

private:
    /// A rule with its first entry for the indexed function, which rules most candidates out without a look-up.
    struct IndexedRule {
        const CCoreProhibitInfo* rule;
        Eid eid;
        bool inverted;

        bool Holds(Eid candidate) const { return RuleEntry{.eid = eid, .inverted = inverted}.Holds(candidate); }
    };
    /// One function's share of the index: a run of `indexed_`, its rules in the order of `rules_`, and a run of
    /// `reach_`.
    struct FunctionRules {
        Fid fid = 0;
        uint32_t firstRule = 0;
        uint32_t ruleCount = 0;
        uint32_t firstReach = 0;
        uint32_t reachCount = 0;
    };

    /// The steps of `BuildIndex`. `GatherRules` answers, for each of `indexed_`, its function's place in
    /// `functions_`.
    std::vector<uint32_t> GatherRules();
    void PlaceRuns();
    void GatherReach(std::span<const uint32_t> functionOf);
    void PutInFunctionOrder(std::vector<uint32_t>& functionOf);

    bool Matches(const CCoreProhibitInfo& rule, Fid fid, Eid candidate) const;
    bool MustYield(const CCoreProhibitInfo& rule, Fid fid) const;
    bool IsSkipCase(const CCoreProhibitInfo& rule, Fid fid, const CCoreBaseInfo& candidate) const;
    bool ConditionHolds(const CCoreBaseInfo& condition) const;

    const CCoreDevmode& view_;
    const CCorePriority& priority_;
    RuleList rules_;
    // Flat: a load gives the whole index three blocks.
    FidMap<FunctionRules> functions_;
    std::vector<IndexedRule> indexed_;
    std::vector<Fid> reach_;
};

}  // namespace UICore
