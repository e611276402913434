#pragma once
// Queries against the colliders of the current world, for game code:
//   if (auto hit = eng::Physics::Raycast(ray.origin, ray.direction)) hit->collider->Owner() ...
// Hits carry the collider component as a weak handle. Rules of the casts are those of
// PhysicsScene (physics_scene.h). Without a current world nothing is hit and an error is logged.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/raycast_hit.h"

namespace eng {

class Physics {
public:
    static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance = kUnlimitedDistance,
                                             LayerMask mask = kDefaultRaycastLayers);
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = kUnlimitedDistance,
                                              LayerMask mask = kDefaultRaycastLayers);
    // Refills `hits`, for callers that cast every frame.
    static void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           LayerMask mask, std::vector<RaycastHit>& hits);

    static std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius,
                                                const glm::vec3& direction,
                                                float maxDistance = kUnlimitedDistance,
                                                LayerMask mask = kDefaultRaycastLayers);
    static std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius,
                                                 const glm::vec3& direction,
                                                 float maxDistance = kUnlimitedDistance,
                                                 LayerMask mask = kDefaultRaycastLayers);
    static void SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, LayerMask mask, std::vector<RaycastHit>& hits);
};

}  // namespace eng
