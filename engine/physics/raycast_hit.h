#pragma once
// What a query found: where, which way the surface faces, how far along the cast, and which
// collider: by handle and the pointer its owner registered with the scene, and, for collider
// components found through eng::Physics, as a weak handle to the component.

#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace eng {

class Collider;

// A collider's handle in its PhysicsScene. Handles of removed colliders go stale and are refused;
// their slot is reused under a new generation.
struct ColliderId {
    static constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t slot = kNoSlot;
    std::uint32_t generation = 0;

    explicit operator bool() const { return slot != kNoSlot; }
    friend bool operator==(const ColliderId&, const ColliderId&) = default;
};

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    glm::vec2 textureCoord{0.0f};  // interpolated at the hit on meshes with texture coordinates, else (0, 0)
    int triangleIndex = -1;        // the mesh triangle hit; -1 for other shapes
    ColliderId colliderId;
    void* userData = nullptr;  // whatever the collider's owner registered
    Ref<Collider> collider;    // the component hit (include collider.h to use it); null for bare shapes
};

}  // namespace eng
