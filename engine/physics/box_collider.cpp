/*
 * Setters only mark the shape stale; WorldShape() rebuilds the box at the next sync.
 */
#include "engine/physics/box_collider.h"

namespace eng {

KURLOS_REGISTER(BoxCollider)

void BoxCollider::SetCenter(const glm::vec3& value) {
    center = value;
    MarkShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& value) {
    size = value;
    MarkShapeChanged();
}

ColliderShape BoxCollider::WorldShape() const {
    // abs keeps half extents positive under mirroring: size 2, scale -3 gives 3.
    return BoxShape{Owner().TransformPoint(center), 0.5f * glm::abs(size * Owner().LossyScale()),
                    Owner().Rotation()};
}

}  // namespace eng
