#pragma once
// A triangle mesh for collision: positions, indices, optional texture coordinates and the tree
// over its triangles. Every change of the geometry ends with Rebuild() or, when only positions
// moved, Refit(); Version() counts those changes so that colliders holding the mesh see when it
// was re-baked.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/bvh.h"
#include "engine/physics/mesh_queries.h"
#include "engine/physics/shapes.h"

namespace eng {

class TriangleMesh {
public:
    TriangleMesh() = default;
    TriangleMesh(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices,
                 std::span<const glm::vec2> uvs = {});

    // Copies the geometry (reusing this mesh's buffers) and rebuilds the tree.
    void Assign(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices,
                std::span<const glm::vec2> uvs = {});

    // For in-place writers such as the skinning bake: edit the arrays, then call Rebuild().
    std::vector<glm::vec3>& EditPositions() { return positions; }
    std::vector<std::uint32_t>& EditIndices() { return indices; }
    std::vector<glm::vec2>& EditUvs() { return uvs; }
    // Checks the arrays (an inconsistent mesh is logged and emptied) and builds the tree.
    void Rebuild();
    // After moving positions only (same number, indices untouched): refits the tree's boxes,
    // which costs a fraction of a build, and rebuilds only when the tree has degraded.
    void Refit();

    std::span<const glm::vec3> Positions() const { return positions; }
    std::span<const std::uint32_t> Indices() const { return indices; }
    std::span<const glm::vec2> Uvs() const { return uvs; }
    std::uint32_t TriangleCount() const { return static_cast<std::uint32_t>(indices.size() / 3); }
    const Bvh& Tree() const { return bvh; }
    const Aabb& Bounds() const { return bounds; }
    std::uint64_t Version() const { return version; }

    // Closed meshes are hit from outside only; two-sided ones from both sides.
    bool TwoSided() const { return twoSided; }
    void SetTwoSided(bool value) { twoSided = value; }

    MeshView View() const { return MeshView{positions, indices, uvs, &bvh, twoSided}; }

    std::optional<MeshHit> Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance) const {
        return RaycastMesh(View(), origin, dir, maxDistance);
    }
    std::optional<MeshHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& dir,
                                      float maxDistance) const {
        return SphereCastMesh(View(), origin, radius, dir, maxDistance);
    }

private:
    bool Consistent() const;

    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
    std::vector<glm::vec2> uvs;
    void Changed();

    Bvh bvh;
    std::size_t treeVertexCount = 0;  // the positions the tree was built over
    Aabb bounds = Aabb::Empty();
    std::uint64_t version = 0;
    bool twoSided = false;
};

}  // namespace eng
