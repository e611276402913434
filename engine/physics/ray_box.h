#pragma once
// The slab test the tree walk and the scene's box checks share, with everything that depends on
// the ray alone worked out once per ray: the reciprocal direction and which face of each slab is
// met first.
//
// A direction component that is exactly zero has an infinite reciprocal. Its slab then gives
// infinities (the origin is inside the slab, or never enters it) or, when the origin lies exactly
// on a face, 0 * inf = NaN. The comparisons below are written so that a NaN leaves the interval
// as it was: an origin on a face of a flat slab stays in that closed slab for the whole ray,
// which is the right answer, and no finite stand-in for the reciprocal gets it right.

#include <cmath>
#include <limits>

#include <glm/glm.hpp>

namespace eng {

struct RayForBoxes {
    glm::vec3 origin{0.0f};
    glm::vec3 invDir{0.0f};
    bool nearIsMax[3] = {false, false,
                         false};  // the slab's first face along the ray: its max for negative components

    RayForBoxes(const glm::vec3& o, const glm::vec3& dir) : origin(o) {
        for (int i = 0; i < 3; ++i) {
            invDir[i] = 1.0f / dir[i];  // +-inf for a zero component, as above
            nearIsMax[i] = std::signbit(dir[i]);
        }
    }

    // Distance at which the ray enters the box grown by `grow` (0 when it starts inside), or
    // infinity when it misses it or meets it only beyond `limit`.
    float Enter(const glm::vec3& min, const glm::vec3& max, float grow, float limit) const {
        const glm::vec3 lo = min - grow;
        const glm::vec3 hi = max + grow;
        return EnterExact(lo, hi, limit);
    }

    // The same for a box taken as it is (ray casts): no growing, so no rounding either.
    float Enter(const glm::vec3& min, const glm::vec3& max, float limit) const {
        return EnterExact(min, max, limit);
    }

private:
    float EnterExact(const glm::vec3& lo, const glm::vec3& hi, float limit) const {
        float enter = 0.0f;
        float leave = std::numeric_limits<float>::infinity();
        for (int i = 0; i < 3; ++i) {
            const float tLo = (lo[i] - origin[i]) * invDir[i];
            const float tHi = (hi[i] - origin[i]) * invDir[i];
            const float tNear = nearIsMax[i] ? tHi : tLo;
            const float tFar = nearIsMax[i] ? tLo : tHi;
            // Written so that a NaN compares false and changes nothing (see the top).
            enter = tNear > enter ? tNear : enter;
            leave = tFar < leave ? tFar : leave;
        }
        // Widened by a few ulps so that rounding never drops a triangle lying in a box face.
        leave *= 1.0000005f;
        // One combined test rather than two branches: whether a box is met is hard to foresee.
        const bool met = (enter <= leave) & (enter <= limit);
        return met ? enter : std::numeric_limits<float>::infinity();
    }
};

}  // namespace eng
