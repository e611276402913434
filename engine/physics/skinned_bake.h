#pragma once
// Bakes a collision mesh from a skinned mesh in its current pose, on the CPU: what a head collider
// needs after the head's pose has changed. Each vertex goes through the weighted sum of up to four
// skin matrices; the result lands in `out` in whatever space the matrices lead to (world space
// for bone-world * inverse-bind; MeshCollider folds in its own object's inverse so that the mesh
// rides along when the object moves).
//
// The output mesh keeps its buffers, so baking the same mesh again allocates nothing.

#include <cstdint>
#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

#include "engine/physics/strided_span.h"
#include "engine/physics/triangle_mesh.h"

namespace eng {

struct SkinnedMeshSource {
    StridedSpan<glm::vec3> positions;  // bind pose
    StridedSpan<glm::vec2> uvs;        // empty, or one per position
    std::span<const std::uint32_t> indices;
    StridedSpan<glm::u8vec4> joints;  // four skin-matrix numbers per position
    StridedSpan<glm::vec4> weights;   // their weights; a vertex weighing nothing stays put

    // From any vertex struct with `position`, `uv`, `joints` and `weights` members (the
    // renderer's interleaved vertices), read in place.
    template <class V>
    static SkinnedMeshSource FromVertices(std::span<const V> vertices,
                                          std::span<const std::uint32_t> indices) {
        return {{vertices, &V::position},
                {vertices, &V::uv},
                indices,
                {vertices, &V::joints},
                {vertices, &V::weights}};
    }
};

// Returns false (and leaves `out` untouched) when the source arrays disagree in length; joint
// numbers beyond the matrices given are logged once per bake and weigh nothing.
bool BakeSkinnedMesh(const SkinnedMeshSource& source, std::span<const glm::mat4> skinMatrices,
                     TriangleMesh& out);

}  // namespace eng
