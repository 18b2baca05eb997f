// What a load of the model from its cache asks of the heap.
#include <gtest/gtest.h>

#include <string>

#include "harness/model_folder.h"
#include "tests/robustness/failing_allocator.h"
#include "uicore/validation/validator.h"

namespace UICore {
namespace {

/// A model of `count` functions of three elements each, in priority order, with one rule.
std::string Functions(unsigned count) {
    std::string functions, order;
    for (unsigned fid = 1; fid <= count; ++fid) {
        functions += "<F f='" + std::to_string(fid) + "'><E e='0' D='t'/><E e='1'/><E e='2'/></F>";
        order += "<F f='" + std::to_string(fid) + "'/>";
    }
    return "<f>" + functions + "</f><p><P><E f='1' e='1'/><E f='2' e='1'/></P></p><y>" + order + "</y>";
}

/// The allocations of one load of the folder's model from the cache that an earlier load wrote, and whose memory
/// that load left for the next one.
size_t AllocationsOfACachedLoad(harness::ModelFolder& folder) {
    EXPECT_EQ(CUICoreDataValidater().Initialize({.locator = &folder}), S_OK);
    CUICoreDataValidater model;
    const robustness::CountedAllocations counted;
    EXPECT_EQ(model.Initialize({.locator = &folder}), S_OK);
    EXPECT_EQ(model.GetCurrentElement(1), 0U);
    return counted.calls();
}

TEST(CacheLoad, TakesNoMoreHeapBlocksForMoreFunctions) {
    // Small enough that each model's nodes fit in one block of the arena.
    harness::ModelFolder few(Functions(4)), more(Functions(24));
    EXPECT_EQ(AllocationsOfACachedLoad(more), AllocationsOfACachedLoad(few));
}

}  // namespace
}  // namespace UICore
