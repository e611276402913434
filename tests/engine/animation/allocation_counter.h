#pragma once
// Counts the program's allocations: this test program replaces the global allocation functions (in
// allocation_counter_test.cpp, a file of its own so that no inlined library code sees them).

namespace animation_test {

long AllocationsSoFar();

}  // namespace animation_test
