#pragma once
// The physics of one eng::World: its PhysicsScene plus the collider components registered with it.
// Colliders join when enabled and leave when disabled; before every query their shapes are brought
// up to date with their transforms, so a cast always sees this moment's placement, whatever order
// the frame's updates ran in.

#include <optional>
#include <vector>

#include "engine/physics/physics_scene.h"

namespace eng {

class Collider;
class World;

class PhysicsWorld {
public:
    // The world's physics, made on first use.
    static PhysicsWorld& Of(World& world);
    // That of World::Current(); null when there is no world.
    static PhysicsWorld* Current();

    PhysicsScene& Scene() { return scene; }
    const PhysicsScene& Scene() const { return scene; }

    // Pushes the shape of every collider whose transform or settings changed since the last push.
    void SyncTransforms();

    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = kUnlimitedDistance,
                                      LayerMask mask = kDefaultRaycastLayers);
    void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                    std::vector<RaycastHit>& hits);
    std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                         float maxDistance = kUnlimitedDistance,
                                         LayerMask mask = kDefaultRaycastLayers);
    void SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                       LayerMask mask, std::vector<RaycastHit>& hits);

    // The component behind a scene handle; null for shapes added to Scene() directly.
    Collider* ColliderOf(ColliderId id) const;
    // Fills in `hit.collider` from its handle.
    void Resolve(RaycastHit& hit) const;

    std::size_t ColliderCount() const;

private:
    friend class Collider;
    void Register(Collider& collider);
    void Unregister(Collider& collider);

    PhysicsScene scene;
    std::vector<Collider*> bySlot;  // registered components by their scene slot; null elsewhere
};

}  // namespace eng
