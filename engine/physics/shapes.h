#pragma once
// The convex collision shapes, all in world space. Components turn their local descriptions into
// these every frame; the query code never sees a transform.

#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

struct SphereShape {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

// An oriented box: `rotation` turns the box's local axes into world axes.
struct BoxShape {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The points within `radius` of the segment a..b.
struct CapsuleShape {
    glm::vec3 a{0.0f, -0.5f, 0.0f};
    glm::vec3 b{0.0f, 0.5f, 0.0f};
    float radius = 0.5f;
};

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    static Aabb Empty() {
        constexpr float inf = std::numeric_limits<float>::infinity();
        return {glm::vec3(inf), glm::vec3(-inf)};
    }
    void Grow(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Grow(const Aabb& box) {
        min = glm::min(min, box.min);
        max = glm::max(max, box.max);
    }
    Aabb Inflated(float amount) const { return {min - glm::vec3(amount), max + glm::vec3(amount)}; }
    bool IsEmpty() const { return min.x > max.x; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extent() const { return max - min; }
    // Half the surface area; only ratios matter to the tree builder.
    float HalfArea() const {
        if (IsEmpty()) return 0.0f;
        const glm::vec3 e = max - min;
        return e.x * e.y + e.y * e.z + e.z * e.x;
    }
};

Aabb BoundsOf(const SphereShape& s);
Aabb BoundsOf(const BoxShape& b);
Aabb BoundsOf(const CapsuleShape& c);

}  // namespace eng
