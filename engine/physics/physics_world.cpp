/*
 * Ties collider components to entries in the physics scene and answers casts with the component
 * that was hit. Registering adds the component's shape to the scene and files its pointer in a
 * table indexed by scene slot, which later turns a hit's handle back into the component. Each cast
 * keeps one order: bring the shapes up to date, query the scene, then resolve the handles.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace eng {

PhysicsWorld& PhysicsWorld::Of(World& world) {
    return world.GetOrAddService<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Current() {
    World* world = World::Current();
    return world ? &Of(*world) : nullptr;
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.physics) return;
    // Read before WorldShape() builds the shape, so a transform change during that call is not
    // recorded as already covered.
    const std::uint64_t version = collider.Owner().TransformVersion();
    collider.id = scene.Add(collider.WorldShape(), {collider.layer, true, &collider});
    collider.layer = scene.Layer(collider.id);  // a bad authored layer was replaced, with a warning
    collider.physics = this;
    collider.syncedTransform = version;
    collider.shapeChanged = false;
    // Slots index the table directly, so it grows to fit: slot 5 in a table of three resizes it to
    // 6, the gap filled with null.
    if (bySlot.size() <= collider.id.slot) bySlot.resize(collider.id.slot + 1, nullptr);
    bySlot[collider.id.slot] = &collider;
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.physics != this) return;
    scene.Remove(collider.id);
    // Must come before the id is reset below, since the id still names the slot to clear.
    bySlot[collider.id.slot] = nullptr;
    collider.physics = nullptr;
    collider.id = ColliderId{};
}

void PhysicsWorld::SyncTransforms() {
    for (Collider* collider : bySlot)
        if (collider) collider->Sync();
}

std::size_t PhysicsWorld::ColliderCount() const {
    std::size_t n = 0;
    for (Collider* collider : bySlot) n += collider != nullptr;
    return n;
}

Collider* PhysicsWorld::ColliderOf(ColliderId id) const {
    if (id.slot >= bySlot.size()) return nullptr;
    Collider* collider = bySlot[id.slot];
    // A slot may have been reused, so the whole handle must match: generation 1 of slot 3 finds
    // nothing once generation 2 sits there.
    return collider && collider->id == id ? collider : nullptr;
}

void PhysicsWorld::Resolve(RaycastHit& hit) const {
    hit.collider = Ref<Collider>(ColliderOf(hit.colliderId));
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, LayerMask mask) {
    SyncTransforms();
    std::optional<RaycastHit> hit = scene.Raycast(origin, direction, maxDistance, mask);
    if (hit) Resolve(*hit);
    return hit;
}

void PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              LayerMask mask, std::vector<RaycastHit>& hits) {
    SyncTransforms();
    // The scene clears `hits` first, so the loop below sees this cast's hits alone.
    scene.RaycastAll(origin, direction, maxDistance, mask, hits);
    for (RaycastHit& hit : hits) Resolve(hit);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius,
                                                   const glm::vec3& direction, float maxDistance,
                                                   LayerMask mask) {
    SyncTransforms();
    std::optional<RaycastHit> hit = scene.SphereCast(origin, radius, direction, maxDistance, mask);
    if (hit) Resolve(*hit);
    return hit;
}

void PhysicsWorld::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                 float maxDistance, LayerMask mask, std::vector<RaycastHit>& hits) {
    SyncTransforms();
    scene.SphereCastAll(origin, radius, direction, maxDistance, mask, hits);
    for (RaycastHit& hit : hits) Resolve(hit);
}

}  // namespace eng
