/*
 * Forwards static query calls to whichever world is current at the time of the call. The forms
 * that return a vector go through the ones that refill the caller's vector, so the missing-world
 * case is handled in one place for both.
 */
#include "engine/physics/physics.h"

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace eng {
namespace {

// Looks the world up anew per query and keeps no pointer, so a change of world takes effect with
// the next call. Callers must handle null.
PhysicsWorld* WorldOrError() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) Log::Error("Physics query made with no world; nothing was hit.");
    return world;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, LayerMask mask) {
    PhysicsWorld* world = WorldOrError();
    return world ? world->Raycast(origin, direction, maxDistance, mask) : std::nullopt;
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, LayerMask mask) {
    // Starts a new vector per call; the refilling form can reuse the caller's storage.
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, maxDistance, mask, hits);
    return hits;
}

void Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         LayerMask mask, std::vector<RaycastHit>& hits) {
    // Comes before the world lookup so that hits of an earlier query do not survive when there is
    // no world.
    hits.clear();
    if (PhysicsWorld* world = WorldOrError()) world->RaycastAll(origin, direction, maxDistance, mask, hits);
}

std::optional<RaycastHit> Physics::SphereCast(const glm::vec3& origin, float radius,
                                              const glm::vec3& direction, float maxDistance, LayerMask mask) {
    PhysicsWorld* world = WorldOrError();
    return world ? world->SphereCast(origin, radius, direction, maxDistance, mask) : std::nullopt;
}

std::vector<RaycastHit> Physics::SphereCastAll(const glm::vec3& origin, float radius,
                                               const glm::vec3& direction, float maxDistance,
                                               LayerMask mask) {
    std::vector<RaycastHit> hits;
    SphereCastAll(origin, radius, direction, maxDistance, mask, hits);
    return hits;
}

void Physics::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                            float maxDistance, LayerMask mask, std::vector<RaycastHit>& hits) {
    // Cleared first for the same reason as in RaycastAll.
    hits.clear();
    if (PhysicsWorld* world = WorldOrError())
        world->SphereCastAll(origin, radius, direction, maxDistance, mask, hits);
}

}  // namespace eng
