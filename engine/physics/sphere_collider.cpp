/*
 * Turns a sphere set in object space into its world-space shape; both setters mark the shape
 * changed.
 */
#include "engine/physics/sphere_collider.h"

namespace eng {

KURLOS_REGISTER(SphereCollider)

void SphereCollider::SetCenter(const glm::vec3& value) {
    center = value;
    MarkShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    radius = value;
    MarkShapeChanged();
}

ColliderShape SphereCollider::WorldShape() const {
    // Scale (1, -3, 2) turns radius 0.5 into 1.5.
    const glm::vec3 scale = glm::abs(Owner().LossyScale());
    return SphereShape{Owner().TransformPoint(center),
                       radius * std::max(scale.x, std::max(scale.y, scale.z))};
}

}  // namespace eng
