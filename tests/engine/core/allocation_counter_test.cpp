// The allocation counter the no-allocation tests rely on must see allocations at all; otherwise
// those tests would pass whatever the code does.

#include "tests/support/allocation_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <vector>

TEST(AllocationCounter, SeesHeapAllocations) {
    testing_support::AllocationCount count;
    auto one = std::make_unique<int>(7);
    std::vector<int> many(64, 1);
    EXPECT_GE(count.Since(), 2);
    EXPECT_EQ(*one + many[0], 8);
}

// Each form of new is counted once and gives memory aligned as asked; its matching delete takes it
// back (a form the counter missed would, under AddressSanitizer, be freed by the wrong allocator).
TEST(AllocationCounter, CountsEveryFormOfNew) {
    constexpr auto wide = std::align_val_t{64};
    struct Form {
        const char* name;
        std::size_t alignment;
        std::function<void*()> allocate;
        std::function<void(void*)> release;
    };
    const std::vector<Form> forms = {
        {"new", 1, [] { return ::operator new(24); }, [](void* p) { ::operator delete(p); }},
        {"new[]", 1, [] { return ::operator new[](24); }, [](void* p) { ::operator delete[](p); }},
        {"sized delete", 1, [] { return ::operator new(24); }, [](void* p) { ::operator delete(p, 24); }},
        {"sized delete[]", 1, [] { return ::operator new[](24); },
         [](void* p) { ::operator delete[](p, 24); }},
        {"nothrow new", 1, [] { return ::operator new(24, std::nothrow); },
         [](void* p) { ::operator delete(p, std::nothrow); }},
        {"nothrow new[]", 1, [] { return ::operator new[](24, std::nothrow); },
         [](void* p) { ::operator delete[](p, std::nothrow); }},
        {"aligned new", 64, [=] { return ::operator new(24, wide); },
         [=](void* p) { ::operator delete(p, wide); }},
        {"aligned new[]", 64, [=] { return ::operator new[](24, wide); },
         [=](void* p) { ::operator delete[](p, wide); }},
        {"aligned sized delete", 64, [=] { return ::operator new(24, wide); },
         [=](void* p) { ::operator delete(p, 24, wide); }},
        {"aligned sized delete[]", 64, [=] { return ::operator new[](24, wide); },
         [=](void* p) { ::operator delete[](p, 24, wide); }},
        {"aligned nothrow new", 64, [=] { return ::operator new(24, wide, std::nothrow); },
         [=](void* p) { ::operator delete(p, wide, std::nothrow); }},
        {"aligned nothrow new[]", 64, [=] { return ::operator new[](24, wide, std::nothrow); },
         [=](void* p) { ::operator delete[](p, wide, std::nothrow); }},
    };
    for (const Form& form : forms) {
        testing_support::AllocationCount count;
        void* p = form.allocate();
        EXPECT_EQ(count.Since(), 1) << form.name;
        ASSERT_NE(p, nullptr) << form.name;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % form.alignment, 0u) << form.name;
        form.release(p);
    }
}
