#pragma once
// The slab test the tree walk and the scene's box checks share. Direction components that are
// exactly zero are handled apart: their slab either holds the origin for the whole ray or not at
// all, which no finite reciprocal gets right when the origin lies on a box face.

#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

namespace eng {

struct RayForBoxes {
    glm::vec3 origin{0.0f};
    glm::vec3 invDir{0.0f};
    bool flat[3] = {false, false, false};

    RayForBoxes(const glm::vec3& o, const glm::vec3& dir) : origin(o) {
        for (int i = 0; i < 3; ++i) {
            flat[i] = dir[i] == 0.0f;
            invDir[i] = flat[i] ? 0.0f : 1.0f / dir[i];
        }
    }

    // Distance at which the ray enters the box grown by `grow` (0 when it starts inside), or
    // infinity when it misses it or meets it only beyond `limit`.
    float Enter(const glm::vec3& min, const glm::vec3& max, float grow, float limit) const {
        constexpr float inf = std::numeric_limits<float>::infinity();
        float enter = 0.0f;
        float leave = inf;
        for (int i = 0; i < 3; ++i) {
            const float lo = min[i] - grow;
            const float hi = max[i] + grow;
            if (flat[i]) {
                if (origin[i] < lo || origin[i] > hi) return inf;
                continue;
            }
            float t0 = (lo - origin[i]) * invDir[i];
            float t1 = (hi - origin[i]) * invDir[i];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
        }
        // Widened by a few ulps so that rounding never drops a triangle lying in a box face.
        leave *= 1.0000005f;
        return enter <= leave && enter <= limit ? enter : inf;
    }
};

}  // namespace eng
