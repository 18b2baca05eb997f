#include "companion/fault_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

int* volatile unreadable = reinterpret_cast<int*>(16);

TEST(FaultGuard, GivesTheFailureForEveryKindOfException) {
    EXPECT_EQ(FaultGuarded(-4, [] { return 7; }), 7);
    EXPECT_EQ(FaultGuarded(-4, [] { return *unreadable; }), -4);
    EXPECT_EQ(FaultGuarded(-4, []() -> int { throw std::runtime_error("thrown"); }), -4);
    const auto raise = [] {
        RaiseException(0xE0000001, EXCEPTION_NONCONTINUABLE, 0, nullptr);
        return 7;
    };
    EXPECT_EQ(FaultGuarded(-4, raise), -4);
}

TEST(FaultGuard, NestsAndLeavesTheThreadAbleToThrow) {
    const auto faultAfterInnerFault = [] {
        return FaultGuarded(-1, [] { return *unreadable; }) == -1 ? *unreadable : 7;
    };
    for (int round = 0; round < 100; ++round) ASSERT_EQ(FaultGuarded(-2, faultAfterInnerFault), -2);
    EXPECT_THROW(throw std::runtime_error("thrown"), std::runtime_error);
}

}  // namespace
