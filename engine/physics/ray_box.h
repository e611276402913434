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
    // The slab's first face along the ray: its max for negative components (and for -0).
    bool nearIsMax[3] = {false, false, false};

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
        float enter = 0.0f;
        float leave = std::numeric_limits<float>::infinity();
        for (int i = 0; i < 3; ++i) {
            if (nearIsMax[i]) {
                Slab<true>(lo[i], hi[i], i, enter, leave);
            } else {
                Slab<false>(lo[i], hi[i], i, enter, leave);
            }
        }
        return Met(enter, leave, limit);
    }

    // Which way the ray points along each axis, as three bits (x lowest): set for negative.
    int Octant() const { return (nearIsMax[0] ? 1 : 0) | (nearIsMax[1] ? 2 : 0) | (nearIsMax[2] ? 4 : 0); }

    // Enter() for a ray known to point into the given octant, so that no face has to be chosen
    // while walking: the tree walk is compiled once per octant.
    template <bool NegX, bool NegY, bool NegZ>
    float EnterInOctant(const glm::vec3& lo, const glm::vec3& hi, float limit) const {
        float enter = 0.0f;
        float leave = std::numeric_limits<float>::infinity();
        Slab<NegX>(lo.x, hi.x, 0, enter, leave);
        Slab<NegY>(lo.y, hi.y, 1, enter, leave);
        Slab<NegZ>(lo.z, hi.z, 2, enter, leave);
        return Met(enter, leave, limit);
    }

private:
    template <bool Negative>
    void Slab(float lo, float hi, int axis, float& enter, float& leave) const {
        const float tNear = ((Negative ? hi : lo) - origin[axis]) * invDir[axis];
        const float tFar = ((Negative ? lo : hi) - origin[axis]) * invDir[axis];
        // Written so that a NaN compares false and changes nothing (see the top).
        enter = tNear > enter ? tNear : enter;
        leave = tFar < leave ? tFar : leave;
    }

    static float Met(float enter, float leave, float limit) {
        // Widened by a few ulps so that rounding never drops a triangle lying in a box face.
        leave *= 1.0000005f;
        // One combined test rather than two branches: whether a box is met is hard to foresee.
        const bool met = (enter <= leave) & (enter <= limit);
        return met ? enter : std::numeric_limits<float>::infinity();
    }
};

}  // namespace eng
