#pragma once
// Four floats through the compilers' own vector extensions (GCC and Clang, native and WebAssembly
// alike), for the per-frame loops whose every step is a min, a max or a multiply-add on a point:
// glm does those one component at a time. Points travel with an unused fourth lane.

#include <cstring>

#include <glm/glm.hpp>

namespace eng::lanes {

using Lanes = float __attribute__((vector_size(16)));

inline Lanes Of(const glm::vec3& p) {
    return Lanes{p.x, p.y, p.z, 0.0f};
}
inline Lanes Of(const glm::vec4& p) {
    Lanes l;
    std::memcpy(&l, &p, sizeof l);
    return l;
}
using LaneMask = int __attribute__((vector_size(16)));
inline constexpr LaneMask kPointLanes = {-1, -1, -1, 0};

// Lanes 0-2 of the 16 bytes at `at`, lane 3 zero (whatever lies there is never computed with).
inline Lanes LoadPoint(const void* at) {
    LaneMask bits;
    std::memcpy(&bits, at, sizeof bits);
    return reinterpret_cast<Lanes>(bits & kPointLanes);
}
// Writes lanes 0-2 over the 16 bytes at `at`, keeping the fourth value there. One 16-byte store,
// so that a later 16-byte load of the same place is served straight from it.
inline void StorePoint(Lanes l, void* at) {
    LaneMask kept;
    std::memcpy(&kept, at, sizeof kept);
    const LaneMask merged = (reinterpret_cast<LaneMask>(l) & kPointLanes) | (kept & ~kPointLanes);
    std::memcpy(at, &merged, sizeof merged);
}
inline glm::vec3 Point(Lanes l) {
    return glm::vec3(l[0], l[1], l[2]);
}
inline Lanes Min(Lanes a, Lanes b) {
    return a < b ? a : b;
}
inline Lanes Max(Lanes a, Lanes b) {
    return a > b ? a : b;
}
// Half the surface area of the box lo..hi.
inline float HalfArea(Lanes lo, Lanes hi) {
    const Lanes e = hi - lo;
    return e[0] * e[1] + e[1] * e[2] + e[2] * e[0];
}
// The three products whose sum is HalfArea(), left in lanes 0-2 so that many
// boxes' areas can be summed lane-wise and added up once. Lane 3 stays zero for points from
// Of() and LoadPoint().
inline Lanes HalfAreaTerms(Lanes lo, Lanes hi) {
    const Lanes e = hi - lo;
    return e * __builtin_shufflevector(e, e, 1, 2, 0, 3);
}
inline float SumOfTerms(Lanes terms) {
    return terms[0] + terms[1] + terms[2];
}

}  // namespace eng::lanes
