// The model's tables by fid when the heap refuses: each change is taken whole or not at all.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

#include "tests/robustness/failing_allocator.h"
#include "uicore/fid_map.h"
#include "uicore/validation/priority.h"

namespace UICore {
namespace {

TEST(ModelTables, ARaiseThatRunsOutOfMemoryLeavesThePriorityOrderAsItWas) {
    // Fids beyond the table's are kept in a hash, whose entries a new ranking allocates.
    const std::vector<Fid> order = {5000, 6000, 7000};
    for (size_t failAt = 1; failAt < 40; ++failAt) {
        CCorePriority priority;
        priority.SetOrder(order);
        bool refused = false;
        try {
            const robustness::CountedAllocations counted(failAt);
            const RaisedPriority raised(priority, 7000, true);
            refused = counted.refused();
        } catch (const std::bad_alloc&) {
            refused = true;
        }
        EXPECT_EQ(priority.GetOrder(), order) << "allocation " << failAt;
        for (size_t rank = 0; rank < order.size(); ++rank) {
            EXPECT_EQ(priority.Rank(order[rank]), rank) << "allocation " << failAt;
        }
        if (!refused) break;
    }
}

/// A value whose copy throws when asked to, as a full heap makes a list's growth throw; it has no move, so a list
/// copies it.
struct ThrowsWhenMoved {
    explicit ThrowsWhenMoved(bool throwing) : throws(throwing) {}
    ThrowsWhenMoved(const ThrowsWhenMoved& other) : throws(other.throws) {
        if (throws) throw std::runtime_error("copy");
    }
    ThrowsWhenMoved& operator=(const ThrowsWhenMoved&) = default;
    ~ThrowsWhenMoved() = default;

    bool throws = false;
};

TEST(ModelTables, AFunctionWhoseAddingThrowsIsNotInTheMap) {
    for (const Fid fid : {Fid{5}, Fid{70000}}) {  // in the table, and in the hash
        FidMap<ThrowsWhenMoved> map;
        map.Reserve(4);
        map.Add(1, ThrowsWhenMoved(false));
        EXPECT_THROW(map.Add(fid, ThrowsWhenMoved(true)), std::runtime_error) << fid;
        EXPECT_EQ(map.Size(), 1U) << fid;
        EXPECT_EQ(map.Find(fid), nullptr) << fid;
        EXPECT_NE(map.Find(1), nullptr) << fid;

        // The value kept, and then the growth of the table or of the hash refused.
        FidMap<int> numbers;
        numbers.Reserve(4);
        numbers.Add(1, 1);
        {
            const robustness::CountedAllocations counted(1);
            EXPECT_THROW(numbers.Add(fid, 2), std::bad_alloc) << fid;
        }
        EXPECT_EQ(numbers.Size(), 1U) << fid;
        EXPECT_EQ(numbers.Find(fid), nullptr) << fid;
        EXPECT_TRUE(numbers.Add(fid, 2).added) << fid;
        EXPECT_EQ(*numbers.Find(fid), 2) << fid;
    }
}

}  // namespace
}  // namespace UICore
