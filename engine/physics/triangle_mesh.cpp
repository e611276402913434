#include "engine/physics/triangle_mesh.h"

#include "engine/core/log.h"

namespace eng {

TriangleMesh::TriangleMesh(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices,
                           std::span<const glm::vec2> uvs) {
    Assign(positions, indices, uvs);
}

void TriangleMesh::Assign(std::span<const glm::vec3> newPositions, std::span<const std::uint32_t> newIndices,
                          std::span<const glm::vec2> newUvs) {
    positions.assign(newPositions.begin(), newPositions.end());
    indices.assign(newIndices.begin(), newIndices.end());
    uvs.assign(newUvs.begin(), newUvs.end());
    Rebuild();
}

bool TriangleMesh::Consistent() const {
    if (indices.size() % 3 != 0) {
        Log::Error("Collision mesh index count is not a multiple of three; the mesh is left empty.");
        return false;
    }
    if (!uvs.empty() && uvs.size() != positions.size()) {
        Log::Error(
            "Collision mesh has a different number of texture coordinates and positions; the mesh is left "
            "empty.");
        return false;
    }
    for (std::uint32_t i : indices) {
        if (i >= positions.size()) {
            Log::Error("Collision mesh index is out of range; the mesh is left empty.");
            return false;
        }
    }
    return true;
}

void TriangleMesh::Rebuild() {
    if (!Consistent()) {
        positions.clear();
        indices.clear();
        uvs.clear();
    }
    bvh.Build(positions, indices);
    treeVertexCount = positions.size();
    Changed();
}

void TriangleMesh::Refit() {
    // The indices were checked against the vertex count when the tree was built; a different
    // count means they may point anywhere now.
    if (positions.size() != treeVertexCount || (!uvs.empty() && uvs.size() != positions.size())) {
        Rebuild();
        return;
    }
    bvh.Refit(positions);
    if (bvh.Degraded()) bvh.Build(positions, indices);
    Changed();
}

// Only vertices of triangles can be hit, so the tree's root box is the mesh's bounds.
void TriangleMesh::Changed() {
    bounds = Aabb::Empty();
    if (!bvh.Empty()) bounds = Aabb{bvh.Nodes()[0].min, bvh.Nodes()[0].max};
    ++version;
}

}  // namespace eng
