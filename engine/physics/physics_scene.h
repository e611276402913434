#pragma once
// The colliders of one world and the queries against them: first hit or every hit of a ray or a
// swept sphere, filtered by layer mask. Main thread only (queries refresh cached mesh placements).
//
// Query rules, the same for every shape:
// - a cast starting inside (or touching) a collider does not hit that collider;
// - the "all" forms report one hit per collider (its nearest), nearest first;
// - disabled colliders and those on layers outside the mask are not seen;
// - the direction need not be unit length; a zero direction or a negative distance hits nothing;
//   the distance may be infinite.
// There is no broad phase beyond each collider's box: a salon holds tens of colliders, not
// thousands, and the heavy work is inside the head mesh, which has its tree.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/bvh.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/shapes.h"
#include "engine/physics/triangle_mesh.h"

namespace eng {

inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

// A mesh placed in the world. The mesh is shared (a re-bake in place is picked up by its version);
// `transform` takes mesh space to world space and may scale, even unevenly or mirrored.
struct MeshShape {
    std::shared_ptr<const TriangleMesh> mesh;
    glm::mat4 transform{1.0f};
};

using ColliderShape = std::variant<SphereShape, BoxShape, CapsuleShape, MeshShape>;

struct ColliderOptions {
    int layer = kDefaultLayer;
    bool enabled = true;
    void* userData = nullptr;
};

class PhysicsScene {
public:
    PhysicsScene() = default;
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    ColliderId Add(ColliderShape shape, const ColliderOptions& options = {});
    // False for a stale handle.
    bool Remove(ColliderId id);
    bool Contains(ColliderId id) const;
    std::size_t Count() const { return count; }

    void SetShape(ColliderId id, ColliderShape shape);
    // Moves a mesh collider without touching its mesh.
    void SetMeshTransform(ColliderId id, const glm::mat4& meshToWorld);
    void SetLayer(ColliderId id, int layer);
    void SetEnabled(ColliderId id, bool enabled);
    void SetUserData(ColliderId id, void* userData);

    const ColliderShape* Shape(ColliderId id) const;
    int Layer(ColliderId id) const;
    bool Enabled(ColliderId id) const;
    void* UserData(ColliderId id) const;

    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = kUnlimitedDistance,
                                      LayerMask mask = kDefaultRaycastLayers) const;
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = kUnlimitedDistance,
                                       LayerMask mask = kDefaultRaycastLayers) const;
    // Fills `hits` (cleared first) so that a caller casting every frame keeps one buffer.
    void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                    std::vector<RaycastHit>& hits) const;

    std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                         float maxDistance = kUnlimitedDistance,
                                         LayerMask mask = kDefaultRaycastLayers) const;
    std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                          float maxDistance = kUnlimitedDistance,
                                          LayerMask mask = kDefaultRaycastLayers) const;
    void SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                       LayerMask mask, std::vector<RaycastHit>& hits) const;

    // A ray against one collider, whatever its layer; none when disabled or stale.
    std::optional<RaycastHit> RaycastCollider(ColliderId id, const glm::vec3& origin,
                                              const glm::vec3& direction,
                                              float maxDistance = kUnlimitedDistance) const;

    // The collider's point nearest to `p` (`p` itself inside a sphere, box or capsule; meshes answer
    // with their surface); none for a stale handle or an empty mesh.
    std::optional<glm::vec3> ClosestPoint(ColliderId id, const glm::vec3& p) const;

private:
    struct Cast;
    struct MeshCache {
        const TriangleMesh* mesh = nullptr;
        std::uint64_t version = 0;
        bool boundsValid = false;
        bool positionsValid = false;
        Aabb bounds;
        std::vector<glm::vec3> positions;
        Bvh tree;
    };
    struct Entry {
        ColliderShape shape;
        Aabb bounds;  // mesh colliders keep theirs in the cache
        int layer = kDefaultLayer;
        bool enabled = true;
        bool used = false;
        void* userData = nullptr;
        std::uint32_t generation = 0;
        bool placed = false;    // mesh collider with a transform other than identity
        bool mirrored = false;  // ...which turns its fronts around
        mutable MeshCache cache;
    };

    Entry* Find(ColliderId id);
    const Entry* Find(ColliderId id) const;
    Entry* FindOrWarn(ColliderId id);
    void Place(Entry& entry, ColliderShape shape);
    const Aabb& BoundsOf(const Entry& entry) const;
    MeshView WorldMesh(const Entry& entry) const;
    std::optional<RaycastHit> CastOne(const Entry& entry, std::uint32_t slot, const Cast& cast) const;
    template <typename Visit>
    void ForEachSeen(const Cast& cast, Visit&& visit) const;

    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeSlots;
    std::size_t count = 0;
};

}  // namespace eng
