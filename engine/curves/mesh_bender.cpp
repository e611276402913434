/*
 * Bends a source mesh onto a path by turning each vertex's Z into a distance and standing its X
 * and Y across the sample found there. The setters store their inputs and lead to Rebuild, which
 * measures the path, finds the placed source's Z extent, decides the number of copies and then
 * writes vertices and indices. SampleAt reads the distances and pathLength that Rebuild fills
 * first, so it works only after that step.
 */
#include "engine/curves/mesh_bender.h"

#include <algorithm>
#include <cmath>

#include "engine/curves/curve_detail.h"
#include "engine/render/mesh.h"

namespace eng {

KURLOS_REGISTER(MeshBender)

using curves_detail::UnitOr;

void MeshBender::Describe(Fields<MeshBender>& f) {
    f("Source", &MeshBender::Source);
    f("Translation", &MeshBender::Translation);
    f("Rotation", &MeshBender::Rotation);
    f("Scale", &MeshBender::Scale);
    f("Mode", &MeshBender::Mode);
    f("Spacing", &MeshBender::Spacing);
}

MeshBender::MeshBender() : mesh(std::make_shared<Mesh>("Bent", MeshUsage::Dynamic)) {}

MeshBender::~MeshBender() = default;

void MeshBender::SetSource(std::shared_ptr<Mesh> source, const glm::vec3& translation,
                           const glm::vec3& rotationDegrees, const glm::vec3& scale, BendFillingMode mode) {
    Source = std::move(source);
    Translation = translation;
    Rotation = rotationDegrees;
    Scale = scale;
    Mode = mode;
    if (!path.empty()) Rebuild();
}

// Rebuilds even for an empty path, which is how a mesh already shown gets cleared. The spacing is
// stored in either mode but only Repeat uses it.
void MeshBender::SetPath(std::span<const CurveSample> value, float spacing) {
    path.assign(value.begin(), value.end());
    Spacing = spacing;
    Rebuild();
}

// Spacing lies between copies only, so the last one needs no gap after it. A source 2 long with
// spacing 1 on a path 10 long gives floor(8 / 3) + 1 = 3 copies, at 0, 3 and 6; a fourth would end
// at 11.
int MeshBender::RepeatCount(float pathLength, float sourceLength, float spacing) {
    const float step = sourceLength + spacing;
    // Copies that would not move on along the path could never fill it.
    if (step <= 1e-6f || sourceLength > pathLength * (1.0f + 1e-5f) + 1e-6f) return 0;
    // The slack keeps a path that is an exact number of steps long from losing its last copy.
    return static_cast<int>(std::floor(std::max(0.0f, pathLength - sourceLength) / step + 1e-4f)) + 1;
}

CurveSample MeshBender::SampleAt(float distance) const {
    if (path.size() == 1) return path.front();
    const float d = std::clamp(distance, 0.0f, pathLength);
    // Leaving the first and last distances out of the search keeps both i and i + 1 inside the
    // path, even at its very end. Samples at the same spot are stepped over: with distances 0, 2,
    // 2, 5 and d = 2, i is 2 and the span is 3, not 0.
    const auto upper = std::upper_bound(distances.begin() + 1, distances.end() - 1, d);
    const std::size_t i = static_cast<std::size_t>(upper - distances.begin()) - 1;
    const float span = distances[i + 1] - distances[i];
    return CurveSample::Lerp(path[i], path[i + 1], span > 0.0f ? (d - distances[i]) / span : 0.0f);
}

void MeshBender::Rebuild() {
    curves_detail::ShowOnRenderer(*this, mesh);
    distances.resize(path.size());
    pathLength = 0.0f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) pathLength += glm::length(path[i].location - path[i - 1].location);
        distances[i] = pathLength;
    }

    const std::vector<Vertex>* sourceVertices = Source ? &Source->Vertices() : nullptr;
    copies = 0;
    if (!path.empty() && sourceVertices && !sourceVertices->empty()) {
        // The source's own extent along Z, once placed.
        const glm::quat turn(glm::radians(Rotation));
        float minZ = 0.0f, maxZ = 0.0f;
        for (std::size_t i = 0; i < sourceVertices->size(); ++i) {
            // This placement has to match the one in the bending loop below, or minZ would no
            // longer mark where a copy begins.
            const float z = (Scale * (turn * ((*sourceVertices)[i].position + Translation))).z;
            minZ = i == 0 ? z : std::min(minZ, z);
            maxZ = i == 0 ? z : std::max(maxZ, z);
        }
        const float sourceLength = maxZ - minZ;
        // Repeat gives 0 when not even one copy fits; the resizes below then leave the mesh empty.
        copies = Mode == BendFillingMode::Repeat ? RepeatCount(pathLength, sourceLength, Spacing) : 1;
        const float stretch =
            Mode == BendFillingMode::Stretch && sourceLength > 0.0f ? pathLength / sourceLength : 1.0f;
        const float step = Mode == BendFillingMode::Repeat ? sourceLength + Spacing : 0.0f;

        const std::size_t perCopy = sourceVertices->size();
        std::vector<Vertex>& vertices = mesh->EditVertices();
        vertices.resize(perCopy * static_cast<std::size_t>(copies));
        // A normal under a scale follows the scale's cofactors (the inverse transpose without the
        // division, which a zero scale would break), normalised after.
        const glm::vec3 normalScale(Scale.y * Scale.z, Scale.x * Scale.z, Scale.x * Scale.y);
        for (int k = 0; k < copies; ++k) {
            for (std::size_t i = 0; i < perCopy; ++i) {
                const Vertex& from = (*sourceVertices)[i];
                const glm::vec3 placed = Scale * (turn * (from.position + Translation));
                const glm::vec3 normal =
                    UnitOr(normalScale * (turn * from.normal), glm::vec3(0.0f, 1.0f, 0.0f));
                // Taking off minZ puts the source's low end at the start of its copy wherever its
                // origin lies. In Stretch, a source from z = -1 to 1 on a path 10 long has stretch
                // 5, so z = 0 lands at distance 5.
                const CurveSample sample =
                    SampleAt(static_cast<float>(k) * step + (placed.z - minZ) * stretch);
                const glm::mat3 axes = glm::mat3_cast(sample.rotation);
                Vertex& to = vertices[static_cast<std::size_t>(k) * perCopy + i];
                // The whole vertex is copied so that whatever else it carries survives; only
                // position and normal are then replaced.
                to = from;
                to.position = sample.location + axes[0] * (placed.x * sample.scale.x) +
                              axes[1] * (placed.y * sample.scale.y);
                // The same cofactor rule for the sample's scale (x, y, 1). With scale (2, 1) the
                // weights are (1, 2, 2), so a normal halfway between X and Y leans towards Y, as
                // the widened surface does.
                to.normal = UnitOr(axes * (normal * glm::vec3(sample.scale.y, sample.scale.x,
                                                              sample.scale.x * sample.scale.y)),
                                   axes[1]);
            }
        }
        const std::vector<std::uint32_t>& sourceIndices = Source->Indices();
        const std::size_t indexCount = sourceIndices.size() * static_cast<std::size_t>(copies);
        // Indices depend on the source and the number of copies, not on the path's shape, so a
        // path that merely moves keeps them.
        if (mesh->Indices().size() != indexCount || builtFrom != Source.get() || builtCopies != copies) {
            std::vector<std::uint32_t>& indices = mesh->EditIndices();
            indices.resize(indexCount);
            // Each copy's indices are shifted past the vertices of those before it: with 24
            // vertices a copy, index 5 of copy 2 becomes 53.
            for (int k = 0; k < copies; ++k)
                for (std::size_t i = 0; i < sourceIndices.size(); ++i)
                    indices[static_cast<std::size_t>(k) * sourceIndices.size() + i] =
                        sourceIndices[i] + static_cast<std::uint32_t>(static_cast<std::size_t>(k) * perCopy);
            builtFrom = Source.get();
            builtCopies = copies;
        }
    } else {
        if (!mesh->Vertices().empty()) mesh->EditVertices().clear();
        if (!mesh->Indices().empty()) mesh->EditIndices().clear();
        // Forgetting the source makes the next build that has one write its indices afresh.
        builtFrom = nullptr;
        builtCopies = 0;
    }
    mesh->RecalculateBounds();
}

}  // namespace eng
