/*
 * Finds the nearest triangle along a ray or swept sphere, tests a sphere for contact and finds the
 * closest surface point. A cast starts a Nearest at the maximum distance, then runs a tester over
 * the tree or over the whole triangle list; an accepted hit lowers the distance that later boxes
 * and triangles must meet. Finish turns the winner into a MeshHit. The tree forms and the
 * brute-force forms share testers and tie rule, so a change to a tester affects both. The two
 * point queries walk the tree with their own stacks and squared distances.
 */
#include "engine/physics/mesh_queries.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "engine/physics/ray_box.h"
#include "engine/physics/triangle_casts.h"

namespace eng {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Corners {
    glm::vec3 a, b, c;
};

// Vertex numbers of a triangle in front-facing (counter-clockwise) order.
std::array<std::uint32_t, 3> VerticesOf(const MeshView& mesh, std::uint32_t triangle) {
    // Indices lie three to a triangle, so triangle 4 starts at index 12.
    const std::uint32_t* i = &mesh.indices[triangle * 3];
    // Swapping the last two corners reverses the winding. Positions and texture coordinates both
    // read their corners through here, so barycentric weights keep matching the right vertex on
    // mirrored meshes.
    if (mesh.flipWinding) return {i[0], i[2], i[1]};
    return {i[0], i[1], i[2]};
}

Corners CornersOf(const MeshView& mesh, std::uint32_t triangle) {
    const auto i = VerticesOf(mesh, triangle);
    return {mesh.positions[i[0]], mesh.positions[i[1]], mesh.positions[i[2]]};
}

// The weights must follow the corner order of VerticesOf. A mesh without texture coordinates gives
// (0, 0).
glm::vec2 TextureCoordAt(const MeshView& mesh, std::uint32_t triangle, const glm::vec3& weights) {
    if (mesh.uvs.empty()) return glm::vec2(0.0f);
    const auto i = VerticesOf(mesh, triangle);
    return mesh.uvs[i[0]] * weights.x + mesh.uvs[i[1]] * weights.y + mesh.uvs[i[2]] * weights.z;
}

std::uint32_t TriangleCount(const MeshView& mesh) {
    // Left-over indices that do not fill a triangle are dropped: 7 indices give 2 triangles.
    return static_cast<std::uint32_t>(mesh.indices.size() / 3);
}

// The nearest candidate so far; ties go to the lower triangle number.
struct Nearest {
    // Holds the cast's maximum distance until something is hit, so one number serves as both limit
    // and best result. A hit exactly at the maximum still counts: the distances tie, and its
    // number is below the "none" value of triangle.
    float distance;
    std::uint32_t triangle = std::numeric_limits<std::uint32_t>::max();
    float u = 0.0f, v = 0.0f;

    bool Beats(float d, std::uint32_t t) const { return d < distance || (d == distance && t < triangle); }
    bool Found() const { return triangle != std::numeric_limits<std::uint32_t>::max(); }
};

// Pairs the box test and the triangle test that the tree walk needs; the brute-force loop uses
// only the triangle test.
struct RayTester {
    const MeshView& mesh;
    glm::vec3 origin, dir;

    template <bool NX, bool NY, bool NZ>
    float Enter(const RayForBoxes& ray, const Bvh::Node& node, float limit) const {
        // The octant is fixed at compile time and must be that of the ray. Infinity means the box
        // is missed or lies beyond the limit.
        return ray.EnterInOctant<NX, NY, NZ>(node.min, node.max, limit);
    }
    void operator()(std::uint32_t t, Nearest& best) const {
        const Corners k = CornersOf(mesh, t);
        const auto hit = RayTriangle(origin, dir, k.a, k.b, k.c, mesh.twoSided);
        if (hit && hit->distance <= best.distance && best.Beats(hit->distance, t)) {
            best.distance = hit->distance;
            best.triangle = t;
            best.u = hit->u;
            best.v = hit->v;
        }
    }
};

// The tree's boxes grown by the radius stand for the swept sphere.
struct SphereTester {
    const MeshView& mesh;
    glm::vec3 origin, dir;
    float radius;

    template <bool NX, bool NY, bool NZ>
    float Enter(const RayForBoxes& ray, const Bvh::Node& node, float limit) const {
        // Growing the box by the radius lets the sphere's centre be tested as a plain ray. Near
        // box corners this may open a node needlessly, but it does not lose a triangle the sphere
        // would reach.
        return ray.EnterInOctant<NX, NY, NZ>(node.min - radius, node.max + radius, limit);
    }
    void operator()(std::uint32_t t, Nearest& best) const {
        const Corners k = CornersOf(mesh, t);
        const auto hit = SweptSphereTriangle(origin, dir, radius, k.a, k.b, k.c, mesh.twoSided);
        if (hit && *hit <= best.distance && best.Beats(*hit, t)) {
            // This is how far the centre has travelled, not the distance to the contact point,
            // which SphereHitOf works out later.
            best.distance = *hit;
            best.triangle = t;
        }
    }
};

// A node still to visit and how near it is (where the ray enters it; squared distance for points).
// No initialisers: the walks' stacks are left uninitialised, since clearing one would cost about
// as much as a whole cast.
struct PendingNode {
    std::uint32_t index;
    float distance;
};

// Nearest-first walk: the nearer child is visited first and boxes beyond the best hit are skipped.
// Boxes entered exactly at the best distance are still opened, for the tie rule. The walk goes
// straight on into the nearer child and only stacks the farther one: a child pushed and at once
// popped again would wait on its own store.
template <bool NX, bool NY, bool NZ, typename Tester>
void WalkTreeInOctant(const Bvh& bvh, const RayForBoxes& ray, const Tester& test, Nearest& best) {
    const auto nodes = bvh.Nodes();
    const auto order = bvh.TriangleOrder();
    // Reads best.distance at the moment of the call, so boxes tested after a hit already face the
    // shorter limit.
    auto enter = [&](std::uint32_t i) {
        return test.template Enter<NX, NY, NZ>(ray, nodes[i], best.distance);
    };
    if (nodes.empty() || enter(0) == kInfinity) return;
    // At most one farther child waits per level on the way down, so the tree's depth limit bounds
    // the stack. It has no overflow check: a deeper tree would need a larger kMaxDepth.
    PendingNode stack[Bvh::kMaxDepth + 2];
    int top = 0;
    std::uint32_t index = 0;
    for (;;) {
        const Bvh::Node& node = nodes[index];
        if (!node.IsLeaf()) {
            std::uint32_t nearChild = node.first;
            std::uint32_t farChild = node.first + 1;
            float nearEnter = enter(nearChild);
            float farEnter = enter(farChild);
            if (farEnter < nearEnter) {
                std::swap(nearChild, farChild);
                std::swap(nearEnter, farEnter);
            }
            // After the swap the nearer child has the smaller entry distance, so if it is missed
            // the farther one is missed too, and the walk falls through to the stack.
            if (nearEnter != kInfinity) {
                if (farEnter != kInfinity) stack[top++] = {farChild, farEnter};
                index = nearChild;
                continue;
            }
        } else {
            for (std::uint32_t k = node.first; k < node.first + node.count; ++k) test(order[k], best);
        }
        // Back to the nearest box still pending that the best hit so far has not ruled out.
        while (top > 0 && stack[top - 1].distance > best.distance) --top;
        if (top == 0) return;
        // The entry distance was checked just above, so the node is opened without testing its box
        // again.
        index = stack[--top].index;
    }
}

// The walk compiled for the ray's octant: choosing each slab's near face per box cost more than
// the whole rest of the box test.
template <typename Tester>
void WalkTree(const Bvh& bvh, const RayForBoxes& ray, const Tester& test, Nearest& best) {
    // The octant number has one bit per axis, x lowest, set where the template flag is true: 5 is
    // 1 + 4, so x and z are true and y is false. The cases must keep to this bit order.
    switch (ray.Octant()) {
        case 0:
            return WalkTreeInOctant<false, false, false>(bvh, ray, test, best);
        case 1:
            return WalkTreeInOctant<true, false, false>(bvh, ray, test, best);
        case 2:
            return WalkTreeInOctant<false, true, false>(bvh, ray, test, best);
        case 3:
            return WalkTreeInOctant<true, true, false>(bvh, ray, test, best);
        case 4:
            return WalkTreeInOctant<false, false, true>(bvh, ray, test, best);
        case 5:
            return WalkTreeInOctant<true, false, true>(bvh, ray, test, best);
        case 6:
            return WalkTreeInOctant<false, true, true>(bvh, ray, test, best);
        default:
            return WalkTreeInOctant<true, true, true>(bvh, ray, test, best);
    }
}

float DistanceSquared(const Bvh::Node& node, const glm::vec3& p) {
    // Per axis, the gap to the nearer face, or 0 between the faces. For a box from 0 to 1 and p at
    // 3 the two differences are -3 and 2, so the gap is 2 and adds 4 to the sum.
    const glm::vec3 d = glm::max(glm::max(node.min - p, p - node.max), glm::vec3(0.0f));
    return glm::dot(d, d);
}

MeshHit RayHitOf(const MeshView& mesh, const Nearest& best, const glm::vec3& origin, const glm::vec3& dir) {
    const Corners k = CornersOf(mesh, best.triangle);
    glm::vec3 normal = glm::cross(k.b - k.a, k.c - k.a);
    const float len = glm::length(normal);
    // A triangle without area has no normal of its own, so the reversed ray direction stands in
    // and no division by zero occurs.
    normal = len > 0.0f ? normal / len : -dir;
    // Two-sided meshes can be hit from behind, where the winding's normal points along the ray.
    if (glm::dot(normal, dir) > 0.0f) normal = -normal;
    // u belongs to corner b and v to corner c; a gets the rest. With u = 0.25 and v = 0.5 the
    // weights are 0.25, 0.25 and 0.5.
    const glm::vec3 weights(1.0f - best.u - best.v, best.u, best.v);
    return MeshHit{best.distance, best.triangle, origin + dir * best.distance, normal,
                   TextureCoordAt(mesh, best.triangle, weights)};
}

MeshHit SphereHitOf(const MeshView& mesh, const Nearest& best, const glm::vec3& origin,
                    const glm::vec3& dir) {
    const Corners k = CornersOf(mesh, best.triangle);
    // The centre where the sphere stops. The triangle's point closest to it is the contact, and
    // the normal runs from there to the centre, so on an edge or corner it can differ from the
    // face normal.
    const glm::vec3 center = origin + dir * best.distance;
    glm::vec3 weights;
    const glm::vec3 contact = ClosestPointOnTriangle(center, k.a, k.b, k.c, &weights);
    const glm::vec3 away = center - contact;
    const float len = glm::length(away);
    return MeshHit{best.distance, best.triangle, contact, len > 0.0f ? away / len : -dir,
                   TextureCoordAt(mesh, best.triangle, weights)};
}

std::optional<MeshHit> Finish(const MeshView& mesh, const Nearest& best, const glm::vec3& origin,
                              const glm::vec3& dir, bool sphere) {
    // Point, normal and texture coordinate are worked out once, for the winner, rather than for
    // each candidate during the walk.
    if (!best.Found()) return std::nullopt;
    return sphere ? SphereHitOf(mesh, best, origin, dir) : RayHitOf(mesh, best, origin, dir);
}

}  // namespace

std::optional<MeshHit> RaycastMesh(const MeshView& mesh, const glm::vec3& origin, const glm::vec3& dir,
                                   float maxDistance) {
    // Written as a negated comparison so that NaN is turned away along with negative distances.
    if (!mesh.bvh || !(maxDistance >= 0.0f)) return std::nullopt;
    Nearest best{maxDistance};
    WalkTree(*mesh.bvh, RayForBoxes(origin, dir), RayTester{mesh, origin, dir}, best);
    return Finish(mesh, best, origin, dir, false);
}

std::optional<MeshHit> RaycastMeshBruteForce(const MeshView& mesh, const glm::vec3& origin,
                                             const glm::vec3& dir, float maxDistance) {
    if (!(maxDistance >= 0.0f)) return std::nullopt;
    Nearest best{maxDistance};
    const RayTester test{mesh, origin, dir};
    // Needs no tree; the triangles come in rising order, so a tie keeps the earlier one.
    for (std::uint32_t t = 0, n = TriangleCount(mesh); t < n; ++t) test(t, best);
    return Finish(mesh, best, origin, dir, false);
}

std::optional<MeshHit> SphereCastMesh(const MeshView& mesh, const glm::vec3& origin, float radius,
                                      const glm::vec3& dir, float maxDistance) {
    // Without a radius the ray form takes over, and the normal is then the face normal.
    if (radius <= 0.0f) return RaycastMesh(mesh, origin, dir, maxDistance);
    if (!mesh.bvh || !(maxDistance >= 0.0f)) return std::nullopt;
    Nearest best{maxDistance};
    WalkTree(*mesh.bvh, RayForBoxes(origin, dir), SphereTester{mesh, origin, dir, radius}, best);
    return Finish(mesh, best, origin, dir, true);
}

std::optional<MeshHit> SphereCastMeshBruteForce(const MeshView& mesh, const glm::vec3& origin, float radius,
                                                const glm::vec3& dir, float maxDistance) {
    if (radius <= 0.0f) return RaycastMeshBruteForce(mesh, origin, dir, maxDistance);
    if (!(maxDistance >= 0.0f)) return std::nullopt;
    Nearest best{maxDistance};
    const SphereTester test{mesh, origin, dir, radius};
    for (std::uint32_t t = 0, n = TriangleCount(mesh); t < n; ++t) test(t, best);
    return Finish(mesh, best, origin, dir, true);
}

// Ignores which way triangles face, so a one-sided mesh is touched from behind as well. Contact at
// exactly the radius counts.
bool SphereTouchesMesh(const MeshView& mesh, const glm::vec3& center, float radius) {
    if (!mesh.bvh || mesh.bvh->Empty()) return false;
    const auto nodes = mesh.bvh->Nodes();
    const auto order = mesh.bvh->TriangleOrder();
    const float r2 = radius * radius;
    // Each inner node takes one entry off and puts two on, a net gain of one per level. The order
    // of visits does not matter, since the first touching triangle ends the search.
    std::array<std::uint32_t, Bvh::kMaxDepth + 2> stack;
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Bvh::Node& node = nodes[stack[--top]];
        if (DistanceSquared(node, center) > r2) continue;
        if (!node.IsLeaf()) {
            stack[top++] = node.first;
            stack[top++] = node.first + 1;
            continue;
        }
        for (std::uint32_t k = node.first; k < node.first + node.count; ++k) {
            const Corners c = CornersOf(mesh, order[k]);
            const glm::vec3 q = ClosestPointOnTriangle(center, c.a, c.b, c.c);
            if (glm::dot(q - center, q - center) <= r2) return true;
        }
    }
    return false;
}

std::optional<glm::vec3> ClosestPointOnMesh(const MeshView& mesh, const glm::vec3& p) {
    if (!mesh.bvh || mesh.bvh->Empty()) return std::nullopt;
    const auto nodes = mesh.bvh->Nodes();
    const auto order = mesh.bvh->TriangleOrder();
    float best2 = kInfinity;
    glm::vec3 bestPoint(0.0f);
    PendingNode stack[Bvh::kMaxDepth + 2];
    int top = 0;
    stack[top++] = {0, DistanceSquared(nodes[0], p)};
    while (top > 0) {
        const PendingNode pending = stack[--top];
        // The distance was stored when the node was pushed; a closer point may have been found
        // since.
        if (pending.distance > best2) continue;
        const Bvh::Node& node = nodes[pending.index];
        if (node.IsLeaf()) {
            for (std::uint32_t k = node.first; k < node.first + node.count; ++k) {
                const Corners c = CornersOf(mesh, order[k]);
                const glm::vec3 q = ClosestPointOnTriangle(p, c.a, c.b, c.c);
                const float q2 = glm::dot(q - p, q - p);
                // Among equally near points the first one reached stays, so here a tie does not go
                // to the lower triangle number.
                if (q2 < best2) {
                    best2 = q2;
                    bestPoint = q;
                }
            }
            continue;
        }
        std::uint32_t nearChild = node.first;
        std::uint32_t farChild = node.first + 1;
        float nearD2 = DistanceSquared(nodes[nearChild], p);
        float farD2 = DistanceSquared(nodes[farChild], p);
        if (farD2 < nearD2) {
            std::swap(nearChild, farChild);
            std::swap(nearD2, farD2);
        }
        // The farther child goes on first so that the nearer one is popped next and can shrink
        // best2 before the farther one is looked at.
        if (farD2 <= best2) stack[top++] = {farChild, farD2};
        if (nearD2 <= best2) stack[top++] = {nearChild, nearD2};
    }
    return bestPoint;
}

}  // namespace eng
