#pragma once

#include <cstdint>
#include <vector>

namespace UIRes {

/// One test of a style-template condition list, or a group of tests. The data hub evaluates it.
struct ConditionEntry {
    static constexpr int32_t kNoExistenceTest = -1;

    uint32_t fid = 0;  ///< 0 for a test of the printer's type or capabilities
    uint32_t eid = 0;
    uint32_t captionId = 0;
    uint32_t textId = 0;
    uint32_t flag = 0;
    int32_t whetherExist = kNoExistenceTest;  ///< 1: the element must exist, 0: it must not
    bool inversion = false;
    uint32_t printerType = 0;
    uint32_t capsCommon = 0;
    uint32_t capsInk1 = 0;
    uint32_t capsInk2 = 0;
    std::vector<ConditionEntry> subEntries;  ///< the members of a group, which must all hold
};

/// Holds when any of its entries holds.
using ConditionList = std::vector<ConditionEntry>;

}  // namespace UIRes
