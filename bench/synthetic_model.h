#pragma once

// The synthetic model of the speed table, as data: written once as the driver's model and once, by the peer
// program, as a PPD, so that both engines load the same settings and rules. It needs no Windows header.

#include <vector>

namespace bench::synthetic {

constexpr unsigned kElements = 10;
constexpr unsigned kChanged = 3;  ///< the function that a settled change sets; it has no dependent rules of its own

struct Choice {
    unsigned fid, eid;
};

/// One prohibition: the two choices may not stand together.
struct Rule {
    Choice first, second;
};

/// Every element of the changed function recommends the same element of the next one, which in turn prohibits one
/// of the function after it: so each change recommends, and makes a function yield. The other rules tie pairs of the
/// remaining functions, spread so that no two are alike.
inline std::vector<Rule> Rules(unsigned functionCount, unsigned ruleCount) {
    std::vector<Rule> rules;
    for (unsigned eid = 0; eid < kElements; ++eid) rules.push_back({{kChanged + 1, eid}, {kChanged + 2, eid}});
    constexpr unsigned kFirstOther = kChanged + 3;
    const unsigned others = functionCount - kFirstOther + 1;
    for (unsigned rule = kElements; rule < ruleCount; ++rule) {
        const unsigned round = rule / others;
        rules.push_back({{kFirstOther + rule % others, (rule + round) % kElements},
                         {kFirstOther + (rule + round + 1) % others, 1 + rule % (kElements - 1)}});
    }
    return rules;
}

/// The size of the speed table's model, and of the small one that the model's own rows compare it with.
constexpr unsigned kLargeFunctions = 300, kLargeRules = 2000;
constexpr unsigned kSmallFunctions = 30, kSmallRules = 200;

/// How many settled changes one timed call makes: one alone is too short for the clock.
constexpr unsigned kChangesPerCall = 100;

}  // namespace bench::synthetic
