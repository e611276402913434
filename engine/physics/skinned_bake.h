#pragma once
// Bakes a collision mesh from a skinned mesh in its current pose, on the CPU: what a head collider
// needs after the head's pose has changed. Each vertex goes through the weighted sum of up to four
// skin matrices; the result lands in `out` in whatever space the matrices lead to (world space
// for bone-world * inverse-bind; pass inverse(meshWorld) * bone-world * inverse-bind to get the
// mesh object's own space, which a collider on that object then carries along as it moves).
//
// The output mesh keeps its buffers, so baking the same mesh again allocates nothing.

#include <cstdint>
#include <span>

#include <glm/glm.hpp>

#include "engine/physics/triangle_mesh.h"

namespace eng {

struct SkinnedMeshSource {
    std::span<const glm::vec3> positions;  // bind pose
    std::span<const glm::vec2> uvs;        // empty, or one per position
    std::span<const std::uint32_t> indices;
    std::span<const glm::u16vec4> joints;  // four skin-matrix numbers per position
    std::span<const glm::vec4> weights;    // their weights; a vertex weighing nothing stays put
};

// Returns false (and leaves `out` untouched) when the source arrays disagree in length; joint
// numbers beyond the matrices given are logged once per bake and weigh nothing.
bool BakeSkinnedMesh(const SkinnedMeshSource& source, std::span<const glm::mat4> skinMatrices,
                     TriangleMesh& out);

}  // namespace eng
