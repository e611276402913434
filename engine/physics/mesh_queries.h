#pragma once
// Ray casts, sphere casts and closest points against a triangle mesh given as plain arrays plus
// its tree. The brute-force forms test every triangle: they are the yardstick the tree is measured
// and checked against.
//
// Ties between triangles at the same distance go to the lower triangle number, in both forms, so
// the two agree exactly.

#include <cstdint>
#include <optional>
#include <span>

#include <glm/glm.hpp>

#include "engine/physics/bvh.h"

namespace eng {

struct MeshView {
    std::span<const glm::vec3> positions;
    std::span<const std::uint32_t> indices;
    std::span<const glm::vec2> uvs;  // empty, or one per position
    const Bvh* bvh = nullptr;        // needed by the tree forms only
    bool twoSided = false;           // one-sided meshes are hit only on their front
    bool flipWinding = false;        // set for mirrored placements, whose fronts wind clockwise
};

struct MeshHit {
    float distance = 0.0f;
    std::uint32_t triangle = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // ray casts: the face normal, turned against the ray
    glm::vec2 textureCoord{0.0f};
};

// `dir` is a unit vector; `maxDistance` may be infinite.
std::optional<MeshHit> RaycastMesh(const MeshView& mesh, const glm::vec3& origin, const glm::vec3& dir,
                                   float maxDistance);
std::optional<MeshHit> RaycastMeshBruteForce(const MeshView& mesh, const glm::vec3& origin,
                                             const glm::vec3& dir, float maxDistance);

// A sphere that starts touching a triangle ignores that triangle; the scene leaves out whole
// meshes the sphere starts on (SphereTouchesMesh).
std::optional<MeshHit> SphereCastMesh(const MeshView& mesh, const glm::vec3& origin, float radius,
                                      const glm::vec3& dir, float maxDistance);
std::optional<MeshHit> SphereCastMeshBruteForce(const MeshView& mesh, const glm::vec3& origin, float radius,
                                                const glm::vec3& dir, float maxDistance);

bool SphereTouchesMesh(const MeshView& mesh, const glm::vec3& center, float radius);

// The nearest surface point; none for a mesh without triangles.
std::optional<glm::vec3> ClosestPointOnMesh(const MeshView& mesh, const glm::vec3& p);

}  // namespace eng
