#include "engine/physics/shapes.h"

namespace eng {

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
