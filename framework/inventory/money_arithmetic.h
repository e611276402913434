#pragma once
// Money is a 32-bit total. Sums are taken in 64 bits and held at the ends of the 32-bit range, so
// a large reward never wraps a rich player into debt.

#include <cstdint>
#include <limits>

namespace kurlos {

inline int ClampToInt32(int64_t value) {
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(value < lo ? lo : (value > hi ? hi : value));
}

inline int AddMoneySaturating(int total, int change) {
    return ClampToInt32(static_cast<int64_t>(total) + static_cast<int64_t>(change));
}

}  // namespace kurlos
