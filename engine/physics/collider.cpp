/*
 * Ties a component to its world's physics scene: enabling registers it, disabling or destruction
 * unregisters it. Shape changes are pushed lazily, since both queries call Sync() before asking
 * the scene, and give nothing while unregistered.
 */
#include "engine/physics/collider.h"

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace eng {

KURLOS_REGISTER(Collider)

Collider::~Collider() {
    if (physics) physics->Unregister(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Of(GetWorld()).Register(*this);
}

void Collider::OnDisable() {
    if (physics) physics->Unregister(*this);
}

void Collider::SetLayer(int value) {
    if (value < 0 || value >= kLayerCount) {
        Log::Warning("Collider layer must be between 0 and 31; the layer was not changed.", this);
        return;
    }
    // Kept even while unregistered, when there is no scene entry to update.
    layer = value;
    if (physics) physics->Scene().SetLayer(id, value);
}

// Dereferences `physics` unchecked, so callers must test it first.
void Collider::Sync() {
    const std::uint64_t version = Owner().TransformVersion();
    // Either a changed field or a new transform version forces a push; otherwise the scene's shape
    // is still current.
    if (!shapeChanged && version == syncedTransform) return;
    physics->Scene().SetShape(id, WorldShape());
    syncedTransform = version;
    shapeChanged = false;
}

std::optional<RaycastHit> Collider::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance) {
    if (!physics) return std::nullopt;
    Sync();
    std::optional<RaycastHit> hit = physics->Scene().RaycastCollider(id, origin, direction, maxDistance);
    if (hit) hit->collider = Ref<Collider>(this);
    return hit;
}

std::optional<glm::vec3> Collider::ClosestPoint(const glm::vec3& p) {
    if (!physics) return std::nullopt;
    Sync();
    return physics->Scene().ClosestPoint(id, p);
}

}  // namespace eng
