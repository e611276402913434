/*
 * Turns a capsule given in object space into a world-space segment and radius; setters just store
 * and flag, leaving that work to the next sync.
 */
#include "engine/physics/capsule_collider.h"

namespace eng {

KURLOS_REGISTER(CapsuleCollider)

void CapsuleCollider::SetCenter(const glm::vec3& value) {
    center = value;
    MarkShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleAxis value) {
    direction = value;
    MarkShapeChanged();
}

ColliderShape CapsuleCollider::WorldShape() const {
    const int along = static_cast<int>(direction);
    const glm::vec3 scale = glm::abs(Owner().LossyScale());
    // Modulo 3 picks the two axes across the capsule: for Y (1), 2 and 0.
    const float worldRadius = radius * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    // Height 2 and radius 0.5 at scale 1 leave 0.5; the clamp stops the ends crossing.
    const float halfSegment = std::max(0.5f * height * scale[along] - worldRadius, 0.0f);
    glm::vec3 axis(0.0f);
    axis[along] = 1.0f;
    const glm::vec3 worldAxis = Owner().Rotation() * axis;
    const glm::vec3 middle = Owner().TransformPoint(center);
    return CapsuleShape{middle - worldAxis * halfSegment, middle + worldAxis * halfSegment, worldRadius};
}

}  // namespace eng
