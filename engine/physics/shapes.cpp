#include "engine/physics/shapes.h"

#include <limits>

namespace eng {

Aabb Aabb::Empty() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    return {glm::vec3(inf), glm::vec3(-inf)};
}

void Aabb::Grow(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Aabb::Grow(const Aabb& box) {
    min = glm::min(min, box.min);
    max = glm::max(max, box.max);
}

float Aabb::HalfArea() const {
    if (IsEmpty()) return 0.0f;
    const glm::vec3 e = max - min;
    return e.x * e.y + e.y * e.z + e.z * e.x;
}

Aabb BoundsOf(const SphereShape& s) {
    return {s.center - glm::vec3(s.radius), s.center + glm::vec3(s.radius)};
}

Aabb BoundsOf(const BoxShape& b) {
    // Each world axis sees the sum of the box axes' projections onto it.
    const glm::mat3 axes = glm::mat3_cast(b.rotation);
    glm::vec3 reach(0.0f);
    for (int i = 0; i < 3; ++i) reach += glm::abs(axes[i]) * b.halfExtents[i];
    return {b.center - reach, b.center + reach};
}

Aabb BoundsOf(const CapsuleShape& c) {
    return {glm::min(c.a, c.b) - glm::vec3(c.radius), glm::max(c.a, c.b) + glm::vec3(c.radius)};
}

}  // namespace eng
