// The allocation counter the no-allocation tests rely on must see allocations at all; otherwise
// those tests would pass whatever the code does.

#include "tests/support/allocation_counter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(AllocationCounter, SeesHeapAllocations) {
    testing_support::AllocationCount count;
    auto one = std::make_unique<int>(7);
    std::vector<int> many(64, 1);
    EXPECT_GE(count.Since(), 2);
    EXPECT_EQ(*one + many[0], 8);
}
