#pragma once
// Counts the program's heap allocations, for tests that hot paths allocate nothing once warmed up.
// Every test program replaces the global allocation functions (allocation_counter.cpp, a file of
// its own so that no inlined library code sees the replacement).

namespace testing_support {

long AllocationsSoFar();
// Bytes asked for by all of them, for tests that a big buffer is not copied on its way.
long BytesAllocatedSoFar();

// Allocations since it was made.
class AllocationCount {
public:
    AllocationCount() : start(AllocationsSoFar()) {}
    long Since() const { return AllocationsSoFar() - start; }

private:
    long start;
};

}  // namespace testing_support
