#include "engine/physics/skinned_bake.h"

#include <cstring>

#include "engine/core/log.h"

namespace eng {
namespace {

bool SameIndices(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

}  // namespace

bool BakeSkinnedMesh(const SkinnedMeshSource& source, std::span<const glm::mat4> skinMatrices,
                     TriangleMesh& out) {
    const std::size_t count = source.positions.size();
    if (source.joints.size() != count || source.weights.size() != count ||
        (!source.uvs.empty() && source.uvs.size() != count)) {
        Log::Error("Skinned mesh arrays differ in length; the collider was not baked.");
        return false;
    }

    std::vector<glm::vec3>& positions = out.EditPositions();
    positions.resize(count);
    const std::size_t matrixCount = skinMatrices.size();
    bool badJoint = false;
    for (std::size_t v = 0; v < count; ++v) {
        const glm::vec3 bind = source.positions[v];
        const glm::u8vec4 joint = source.joints[v];
        const glm::vec4 weight = source.weights[v];
        // Four lanes, the last unused, so that the sums can go through vector registers.
        glm::vec4 sum(0.0f);
        float total = 0.0f;
        for (int k = 0; k < 4; ++k) {
            if (weight[k] == 0.0f) continue;
            if (joint[k] >= matrixCount) {
                badJoint = true;
                continue;
            }
            const glm::mat4& m = skinMatrices[joint[k]];
            sum += weight[k] * (m[0] * bind.x + m[1] * bind.y + m[2] * bind.z + m[3]);
            total += weight[k];
        }
        // Exported weights often sum to a hair off one; dividing keeps such vertices in place.
        positions[v] = total > 0.0f ? glm::vec3(sum) / total : bind;
    }
    if (badJoint) Log::Error("Skinned mesh refers to a bone it was not given; those weights were ignored.");

    std::vector<glm::vec2>& uvs = out.EditUvs();
    uvs.resize(source.uvs.size());
    for (std::size_t v = 0; v < uvs.size(); ++v) uvs[v] = source.uvs[v];
    // A new pose of the mesh baked last time only moves vertices: the tree is refitted, not built.
    if (SameIndices(out.Indices(), source.indices)) {
        out.Refit();
    } else {
        out.EditIndices().assign(source.indices.begin(), source.indices.end());
        out.Rebuild();
    }
    return true;
}

}  // namespace eng
