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
    bounds = Aabb::Empty();
    for (const glm::vec3& p : positions) bounds.Grow(p);
    bvh.Build(positions, indices);
    ++version;
}

}  // namespace eng
