/*
 * Stores colliders in reusable slots and answers casts and closest-point queries against them.
 * Add, SetShape and SetMeshTransform pass through Place, which stores the shape and marks cached
 * mesh data stale; the caches are refilled when a query next needs them. A cast is normalised by
 * MakeCast, filtered by ForEachSeen on state, layer and bounds, and resolved per collider by
 * CastOne. Rays are casts with radius 0. Handles pair a slot with a generation, so one kept after
 * Remove stops matching even when its slot is used again.
 */
#include "engine/physics/physics_scene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/physics/mesh_queries.h"
#include "engine/physics/ray_box.h"
#include "engine/physics/shape_casts.h"

namespace eng {

// A checked query: dir has unit length and a radius of 0 means a ray. SphereCast shortens
// maxDistance as it finds hits.
struct PhysicsScene::Cast {
    glm::vec3 origin{0.0f};
    glm::vec3 dir{0.0f};
    float radius = 0.0f;
    float maxDistance = 0.0f;
    LayerMask mask = 0;
};

namespace {

bool MakeCast(const glm::vec3& origin, const glm::vec3& direction, float radius, float maxDistance,
              LayerMask mask, auto& cast) {
    const float length = glm::length(direction);
    // The first test catches zero and NaN lengths, the second infinite ones, and the third
    // negative or NaN distances. An infinite maxDistance passes.
    if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return false;
    cast.origin = origin;
    // Only the direction is scaled, so distances stay in world units: (0, 3, 4) becomes (0, 0.6,
    // 0.8) and a maximum of 10 remains 10.
    cast.dir = direction / length;
    // A negative radius is treated as a ray.
    cast.radius = std::max(radius, 0.0f);
    cast.maxDistance = maxDistance;
    cast.mask = mask;
    return true;
}

// Whether any part of the cast, start included, passes through the box grown by its radius.
bool CastTouchesBox(const auto& cast, const Aabb& box) {
    // A mesh collider with no mesh has an empty box and is dropped here, before a box test on
    // inverted limits.
    if (box.IsEmpty()) return false;
    const RayForBoxes ray(cast.origin, cast.dir);
    return ray.Enter(box.min, box.max, cast.radius, cast.maxDistance) !=
           std::numeric_limits<float>::infinity();
}

RaycastHit FromShape(const ShapeHit& s) {
    RaycastHit hit;
    hit.point = s.point;
    hit.normal = s.normal;
    hit.distance = s.distance;
    return hit;
}

RaycastHit FromMesh(const MeshHit& m) {
    RaycastHit hit;
    hit.point = m.point;
    hit.normal = m.normal;
    hit.distance = m.distance;
    hit.textureCoord = m.textureCoord;
    // Set for meshes only; FromShape leaves the index and the texture coordinate at their
    // defaults.
    hit.triangleIndex = static_cast<int>(m.triangle);
    return hit;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

void SortByDistance(std::vector<RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        // std::sort does not keep the order of equals, so the slot settles ties and gives repeated
        // queries the same order. A collider adds at most one hit, so slots do not repeat.
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.colliderId.slot < b.colliderId.slot;
    });
}

}  // namespace

ColliderId PhysicsScene::Add(ColliderShape shape, const ColliderOptions& options) {
    std::uint32_t slot;
    // The most recently freed slot is taken first. Its generation was already raised by Remove and
    // must not be reset here, or old handles would match the new collider.
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries.size());
        entries.emplace_back();
    }
    Entry& entry = entries[slot];
    entry.used = true;
    entry.enabled = options.enabled;
    entry.userData = options.userData;
    entry.layer = kDefaultLayer;
    if (ValidLayer(options.layer)) {
        entry.layer = options.layer;
    } else {
        Log::Warning("Collider layer must be between 0 and 31; the collider was put on the default layer.");
    }
    // A freed slot holds a plain sphere, so a mesh put into it cannot pass for an unchanged one in
    // Place.
    Place(entry, std::move(shape));
    ++count;
    return ColliderId{slot, entry.generation};
}

bool PhysicsScene::Remove(ColliderId id) {
    Entry* entry = Find(id);
    if (!entry) return false;
    entry->used = false;
    // With generation 4 in the old handles the slot now says 5, so Find rejects them from here on.
    ++entry->generation;
    entry->shape = SphereShape{};  // lets go of a shared mesh at once
    // The cache knows its mesh by plain address and does not keep it alive. Once the shape lets
    // go, a new mesh could get the same address, so the address is forgotten too.
    entry->cache.mesh = nullptr;
    entry->cache.boundsValid = entry->cache.positionsValid = false;
    freeSlots.push_back(id.slot);
    --count;
    return true;
}

bool PhysicsScene::Contains(ColliderId id) const {
    return Find(id) != nullptr;
}

PhysicsScene::Entry* PhysicsScene::Find(ColliderId id) {
    // Both forms share one lookup. Dropping const is allowed because this overload is called on a
    // scene that is not const.
    return const_cast<Entry*>(static_cast<const PhysicsScene*>(this)->Find(id));
}

const PhysicsScene::Entry* PhysicsScene::Find(ColliderId id) const {
    // Handles may come from elsewhere or be out of date, so the slot is checked before it is used
    // as an index.
    if (id.slot >= entries.size()) return nullptr;
    const Entry& entry = entries[id.slot];
    return entry.used && entry.generation == id.generation ? &entry : nullptr;
}

PhysicsScene::Entry* PhysicsScene::FindOrWarn(ColliderId id) {
    Entry* entry = Find(id);
    if (!entry) Log::Warning("Collider handle is not in this physics scene; the change was ignored.");
    return entry;
}

void PhysicsScene::Place(Entry& entry, ColliderShape shape) {
    // Components push their shape whenever their transform may have moved; an unchanged mesh
    // placement keeps its world-space copy.
    const MeshShape* before = std::get_if<MeshShape>(&entry.shape);
    const MeshShape* after = std::get_if<MeshShape>(&shape);
    // Meshes are compared by identity, not content. A mesh re-baked in place looks unchanged here
    // and is noticed later by its version in BoundsOf.
    if (before && after && before->mesh == after->mesh && before->transform == after->transform) return;
    // From here on before and after must not be used: the one points into the shape being
    // replaced, the other into the one moved from. The mesh is therefore looked up again below.
    entry.shape = std::move(shape);
    entry.cache.boundsValid = entry.cache.positionsValid = false;
    entry.placed = entry.mirrored = false;
    if (const MeshShape* mesh = std::get_if<MeshShape>(&entry.shape)) {
        // With the identity transform the mesh's own positions and tree already are world-space,
        // so WorldMesh can use them without a copy.
        entry.placed = mesh->transform != glm::mat4(1.0f);
        // A negative determinant means the placement mirrors the mesh: a scale of (-1, 1, 1) gives
        // -1. Fronts then wind the other way, which the view has to report.
        entry.mirrored = glm::determinant(glm::mat3(mesh->transform)) < 0.0f;
        // Mesh bounds wait until a query asks, because the mesh may be re-baked without coming
        // through here.
        return;
    }
    std::visit(
        [&entry](const auto& s) {
            // std::visit compiles this for the mesh alternative too, so that one is cut out at
            // compile time. The eng:: prefix is needed because the member BoundsOf hides the free
            // function.
            if constexpr (!std::is_same_v<std::decay_t<decltype(s)>, MeshShape>)
                entry.bounds = eng::BoundsOf(s);
        },
        entry.shape);
}

void PhysicsScene::SetShape(ColliderId id, ColliderShape shape) {
    if (Entry* entry = FindOrWarn(id)) Place(*entry, std::move(shape));
}

void PhysicsScene::SetMeshTransform(ColliderId id, const glm::mat4& meshToWorld) {
    Entry* entry = FindOrWarn(id);
    if (!entry) return;
    MeshShape* mesh = std::get_if<MeshShape>(&entry->shape);
    if (!mesh) {
        Log::Warning("Collider is not a mesh collider; its mesh transform was not set.");
        return;
    }
    if (mesh->transform == meshToWorld) return;
    // Place finds changes by comparing the stored shape with the new one. Editing the stored
    // transform directly would make them equal, and the old world-space copy would stay in use.
    MeshShape moved = *mesh;
    moved.transform = meshToWorld;
    Place(*entry, std::move(moved));
}

void PhysicsScene::SetLayer(ColliderId id, int layer) {
    Entry* entry = FindOrWarn(id);
    if (!entry) return;
    // A bad layer keeps the old one here, whereas Add falls back to the default layer.
    if (!ValidLayer(layer)) {
        Log::Warning("Collider layer must be between 0 and 31; the layer was not changed.");
        return;
    }
    entry->layer = layer;
}

void PhysicsScene::SetEnabled(ColliderId id, bool enabled) {
    if (Entry* entry = FindOrWarn(id)) entry->enabled = enabled;
}

void PhysicsScene::SetUserData(ColliderId id, void* userData) {
    if (Entry* entry = FindOrWarn(id)) entry->userData = userData;
}

// The pointer leads into the scene's own entry, so it should not be kept across changes to the
// scene.
const ColliderShape* PhysicsScene::Shape(ColliderId id) const {
    const Entry* entry = Find(id);
    return entry ? &entry->shape : nullptr;
}

int PhysicsScene::Layer(ColliderId id) const {
    const Entry* entry = Find(id);
    // An unknown handle reads as the default layer; Contains tells the two apart.
    return entry ? entry->layer : kDefaultLayer;
}

bool PhysicsScene::Enabled(ColliderId id) const {
    const Entry* entry = Find(id);
    return entry && entry->enabled;
}

void* PhysicsScene::UserData(ColliderId id) const {
    const Entry* entry = Find(id);
    return entry ? entry->userData : nullptr;
}

// Simple shapes have their box from Place; mesh boxes are worked out on demand. This writes to the
// cache although the scene is const, so queries from several threads need a lock around them.
const Aabb& PhysicsScene::BoundsOf(const Entry& entry) const {
    const MeshShape* mesh = std::get_if<MeshShape>(&entry.shape);
    if (!mesh) return entry.bounds;
    MeshCache& cache = entry.cache;
    if (!mesh->mesh) {
        cache.bounds = Aabb::Empty();
        return cache.bounds;
    }
    // The version catches a mesh whose contents changed at the same address. Both flags fall
    // together, since the box and the positions come from the same vertices.
    if (cache.mesh != mesh->mesh.get() || cache.version != mesh->mesh->Version()) {
        cache.mesh = mesh->mesh.get();
        cache.version = mesh->mesh->Version();
        cache.boundsValid = cache.positionsValid = false;
    }
    if (!cache.boundsValid) {
        const Aabb& local = mesh->mesh->Bounds();
        cache.bounds = Aabb::Empty();
        // The limits of an empty box are not real corners, so they are not transformed and the
        // world box stays empty.
        if (!local.IsEmpty()) {
            // Bits 0, 1 and 2 choose max over min on x, y and z: corner 5 is (max, min, max). All
            // eight are needed because a rotation can bring any of them to the outside; the result
            // encloses the mesh but may be looser than a box around its vertices.
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 p((corner & 1) ? local.max.x : local.min.x,
                                  (corner & 2) ? local.max.y : local.min.y,
                                  (corner & 4) ? local.max.z : local.min.z);
                cache.bounds.Grow(glm::vec3(mesh->transform * glm::vec4(p, 1.0f)));
            }
        }
        cache.boundsValid = true;
    }
    return cache.bounds;
}

// The entry must hold a mesh shape, or std::get throws; callers check first. The view borrows
// arrays from the mesh or the cache, so it is for immediate use and not for storing.
MeshView PhysicsScene::WorldMesh(const Entry& entry) const {
    const MeshShape& shape = std::get<MeshShape>(entry.shape);
    // An empty view has no tree, which the mesh queries answer with no result.
    if (!shape.mesh) return MeshView{};
    const TriangleMesh& mesh = *shape.mesh;
    if (!entry.placed) return mesh.View();

    BoundsOf(entry);  // drops the cache when the mesh was re-baked
    MeshCache& cache = entry.cache;
    if (!cache.positionsValid) {
        // The tree keeps the mesh's topology; only its boxes follow the placement.
        const auto local = mesh.Positions();
        cache.positions.resize(local.size());
        for (std::size_t i = 0; i < local.size(); ++i)
            cache.positions[i] = glm::vec3(shape.transform * glm::vec4(local[i], 1.0f));
        // The boxes are refitted to the moved vertices without building a new tree. This must
        // follow the filling of cache.positions, and the copy is repeated after a re-bake because
        // the mesh's tree may differ by then.
        cache.tree.CopyFrom(mesh.Tree());
        cache.tree.Refit(cache.positions);
        cache.positionsValid = true;
    }
    return MeshView{cache.positions, mesh.Indices(),  mesh.Uvs(),
                    &cache.tree,     mesh.TwoSided(), entry.mirrored};
}

std::optional<RaycastHit> PhysicsScene::CastOne(const Entry& entry, std::uint32_t slot,
                                                const Cast& cast) const {
    std::optional<RaycastHit> hit;
    if (std::holds_alternative<MeshShape>(entry.shape)) {
        const MeshView view = WorldMesh(entry);
        if (cast.radius > 0.0f) {
            // A sphere that starts on the mesh passes over the whole collider, even if another
            // part of it lies ahead. Rays have no such rule.
            if (SphereTouchesMesh(view, cast.origin, cast.radius)) return std::nullopt;
            if (auto m = SphereCastMesh(view, cast.origin, cast.radius, cast.dir, cast.maxDistance))
                hit = FromMesh(*m);
        } else if (auto m = RaycastMesh(view, cast.origin, cast.dir, cast.maxDistance)) {
            hit = FromMesh(*m);
        }
    } else {
        std::visit(
            [&](const auto& s) {
                // Meshes were handled above; this branch only keeps the visitor compiling for
                // them.
                if constexpr (!std::is_same_v<std::decay_t<decltype(s)>, MeshShape>) {
                    const std::optional<ShapeHit> h =
                        cast.radius > 0.0f
                            ? SphereCastShape(s, cast.origin, cast.radius, cast.dir, cast.maxDistance)
                            : RaycastShape(s, cast.origin, cast.dir, cast.maxDistance);
                    if (h) hit = FromShape(*h);
                }
            },
            entry.shape);
    }
    // Identity and user data are added in one place, for meshes and simple shapes alike.
    if (hit) {
        hit->colliderId = ColliderId{slot, entry.generation};
        hit->userData = entry.userData;
    }
    return hit;
}

template <typename Visit>
void PhysicsScene::ForEachSeen(const Cast& cast, Visit&& visit) const {
    // Visits colliders in rising slot order, which SphereCast relies on for ties. The cheap flag
    // and layer tests come before the bounds, which may have to be recomputed for a mesh.
    for (std::uint32_t slot = 0; slot < entries.size(); ++slot) {
        const Entry& entry = entries[slot];
        if (!entry.used || !entry.enabled || !MaskHasLayer(cast.mask, entry.layer)) continue;
        // Reads the cast afresh per collider, so a visitor that shortens maxDistance also narrows
        // the box tests that follow.
        if (!CastTouchesBox(cast, BoundsOf(entry))) continue;
        visit(entry, slot);
    }
}

std::optional<RaycastHit> PhysicsScene::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, LayerMask mask) const {
    return SphereCast(origin, 0.0f, direction, maxDistance, mask);
}

std::vector<RaycastHit> PhysicsScene::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, LayerMask mask) const {
    std::vector<RaycastHit> hits;
    SphereCastAll(origin, 0.0f, direction, maxDistance, mask, hits);
    return hits;
}

void PhysicsScene::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              LayerMask mask, std::vector<RaycastHit>& hits) const {
    SphereCastAll(origin, 0.0f, direction, maxDistance, mask, hits);
}

std::optional<RaycastHit> PhysicsScene::SphereCast(const glm::vec3& origin, float radius,
                                                   const glm::vec3& direction, float maxDistance,
                                                   LayerMask mask) const {
    Cast cast;
    if (!MakeCast(origin, direction, radius, maxDistance, mask, cast)) return std::nullopt;
    std::optional<RaycastHit> best;
    ForEachSeen(cast, [&](const Entry& entry, std::uint32_t slot) {
        if (auto hit = CastOne(entry, slot, cast)) {
            // On equal distances the earlier, lower slot stays. If the first hit is at 8 under a
            // limit of 100, a collider whose box begins at 12 is then skipped without testing its
            // shape.
            if (!best || hit->distance < best->distance) best = hit;
            // Later colliders only need to beat the nearest hit so far.
            cast.maxDistance = best->distance;
        }
    });
    return best;
}

std::vector<RaycastHit> PhysicsScene::SphereCastAll(const glm::vec3& origin, float radius,
                                                    const glm::vec3& direction, float maxDistance,
                                                    LayerMask mask) const {
    std::vector<RaycastHit> hits;
    SphereCastAll(origin, radius, direction, maxDistance, mask, hits);
    return hits;
}

void PhysicsScene::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                 float maxDistance, LayerMask mask, std::vector<RaycastHit>& hits) const {
    // Done before the cast is checked, so an invalid query leaves no old hits behind.
    hits.clear();
    Cast cast;
    if (!MakeCast(origin, direction, radius, maxDistance, mask, cast)) return;
    ForEachSeen(cast, [&](const Entry& entry, std::uint32_t slot) {
        // Takes the nearest hit of a collider only, so a ray that crosses one mesh several times
        // adds a single entry.
        if (auto hit = CastOne(entry, slot, cast)) hits.push_back(*hit);
    });
    SortByDistance(hits);
}

std::optional<RaycastHit> PhysicsScene::RaycastCollider(ColliderId id, const glm::vec3& origin,
                                                        const glm::vec3& direction, float maxDistance) const {
    const Entry* entry = Find(id);
    if (!entry || !entry->enabled) return std::nullopt;
    Cast cast;
    // The caller named the collider, so its layer is not looked at; the mask only completes the
    // cast. A disabled collider still gives no hit.
    if (!MakeCast(origin, direction, 0.0f, maxDistance, kAllLayers, cast)) return std::nullopt;
    if (!CastTouchesBox(cast, BoundsOf(*entry))) return std::nullopt;
    return CastOne(*entry, id.slot, cast);
}

// Unlike the casts, this also answers for disabled colliders. A mesh without triangles gives no
// point.
std::optional<glm::vec3> PhysicsScene::ClosestPoint(ColliderId id, const glm::vec3& p) const {
    const Entry* entry = Find(id);
    if (!entry) return std::nullopt;
    if (std::holds_alternative<MeshShape>(entry->shape)) return ClosestPointOnMesh(WorldMesh(*entry), p);
    return std::visit(
        [&p](const auto& s) -> std::optional<glm::vec3> {
            if constexpr (std::is_same_v<std::decay_t<decltype(s)>, MeshShape>) {
                return std::nullopt;
            } else {
                // Qualified because the member function of the same name would otherwise hide the
                // free one.
                return eng::ClosestPoint(s, p);
            }
        },
        entry->shape);
}

}  // namespace eng
