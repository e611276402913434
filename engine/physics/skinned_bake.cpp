#include "engine/physics/skinned_bake.h"

#include <cstring>

#include "engine/core/log.h"
#include "engine/physics/lanes.h"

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
        // The weighted matrices are summed first and the point transformed once: a matrix sum
        // costs no more per bone than a transformed point would, and the transform is paid once.
        // A weight of zero, of either sign, leaves its bone out: tested on the bits, which spares
        // the float comparison's extra branch for an unordered result.
        std::uint32_t weightBits[4];
        std::memcpy(weightBits, &weight, sizeof weightBits);
        lanes::Lanes column[4] = {};
        float total = 0.0f;
        for (int k = 0; k < 4; ++k) {
            if ((weightBits[k] << 1) == 0) continue;
            if (joint[k] >= matrixCount) {
                badJoint = true;
                continue;
            }
            const float w = weight[k];
            const glm::mat4& m = skinMatrices[joint[k]];
            for (int c = 0; c < 4; ++c) column[c] += lanes::Of(m[c]) * w;
            total += w;
        }
        const lanes::Lanes sum = column[0] * bind.x + column[1] * bind.y + column[2] * bind.z + column[3];
        // Exported weights often sum to a hair off one; dividing keeps such vertices in place.
        positions[v] = total > 0.0f ? lanes::Point(sum / total) : bind;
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
