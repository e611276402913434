#include "engine/curves/extrusion_segment.h"

#include <cmath>

#include "engine/curves/curve_detail.h"
#include "engine/render/mesh.h"

namespace eng {

KURLOS_REGISTER(ExtrusionSegment)

namespace {

using curves_detail::kTiny;

// Twice the signed area of the section loop: negative when its points run clockwise.
float SignedArea(std::span<const ExtrusionVertex> shape) {
    float area = 0.0f;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const glm::vec2& a = shape[i].point;
        const glm::vec2& b = shape[(i + 1) % shape.size()].point;
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

}  // namespace

void ExtrusionVertex::Describe(Fields<ExtrusionVertex>& f) {
    f("point", &ExtrusionVertex::point);
    f("normal", &ExtrusionVertex::normal);
    f("u", &ExtrusionVertex::u);
}

void ExtrusionSegment::Describe(Fields<ExtrusionSegment>& f) {
    f("ShapeVertices", &ExtrusionSegment::shape);
    f("Scale", &ExtrusionSegment::scale);
}

ExtrusionSegment::ExtrusionSegment() : mesh(std::make_shared<Mesh>("Extrusion", MeshUsage::Dynamic)) {}

ExtrusionSegment::~ExtrusionSegment() = default;

void ExtrusionSegment::Awake() {
    curves_detail::ShowOnRenderer(*this, mesh);
}

void ExtrusionSegment::SetShapeVertices(std::span<const ExtrusionVertex> vertices) {
    shape.assign(vertices.begin(), vertices.end());
    indexedRings = indexedSectionSize = -1;  // the winding follows the section's
    if (!path.empty()) Rebuild();
}

void ExtrusionSegment::SetScale(float value) {
    scale = value;
    if (!path.empty()) Rebuild();
}

void ExtrusionSegment::SetPath(std::span<const CurveSample> value) {
    path.assign(value.begin(), value.end());
    Rebuild();
}

// Each ring repeats its first point at the end with u + 1, so the texture wraps round the tube
// without running back across it on the closing side.
void ExtrusionSegment::Rebuild() {
    curves_detail::ShowOnRenderer(*this, mesh);
    const int rings = static_cast<int>(path.size());
    const int sectionSize = static_cast<int>(shape.size());
    if (rings < 2 || sectionSize < 2) {
        if (!mesh->Vertices().empty()) mesh->EditVertices().clear();
        if (!mesh->Indices().empty()) mesh->EditIndices().clear();
        indexedRings = indexedSectionSize = -1;
        mesh->RecalculateBounds();
        return;
    }
    const int ringSize = sectionSize + 1;
    const bool capped = sectionSize >= 3;
    const std::size_t vertexCount = static_cast<std::size_t>(rings * ringSize + (capped ? 1 : 0));

    std::vector<Vertex>& vertices = mesh->EditVertices();
    // Only positions, normals and uvs change from one build to the next; the rest of each vertex
    // is written when the count changes.
    if (vertices.size() != vertexCount) vertices.assign(vertexCount, Vertex{});

    // v by distance along the path: the running distance of each ring first, then its share.
    ringV.resize(path.size());
    ringV[0] = 0.0f;
    for (int i = 1; i < rings; ++i)
        ringV[i] = ringV[i - 1] + glm::length(path[i].location - path[i - 1].location);
    const float pathLength = ringV[rings - 1];
    for (int i = 0; i < rings; ++i)
        ringV[i] =
            pathLength > 0.0f ? ringV[i] / pathLength : static_cast<float>(i) / static_cast<float>(rings - 1);

    // The ring as it is laid at every sample, seam included, with unit normals; and the half
    // sizes of the box around it.
    ring.resize(static_cast<std::size_t>(ringSize));
    glm::vec2 reach(0.0f);
    for (int j = 0; j < ringSize; ++j) {
        const ExtrusionVertex& from = shape[j == sectionSize ? 0 : j];
        const float length2 = glm::dot(from.normal, from.normal);
        ring[j] = {from.point, length2 > kTiny ? from.normal / std::sqrt(length2) : glm::vec2(0.0f, 1.0f),
                   j == sectionSize ? from.u + 1.0f : from.u};
        reach = glm::max(reach, glm::abs(from.point));
    }

    // The box grows by each ring's box rather than by every vertex: a little loose around a
    // turned section, and a quarter of the build cheaper.
    Bounds box{path[0].location, path[0].location};
    Vertex* out = vertices.data();
    for (int i = 0; i < rings; ++i) {
        const CurveSample& sample = path[i];
        const glm::mat3 axes = glm::mat3_cast(sample.rotation);
        const glm::vec3 right = axes[0];
        const glm::vec3 up = axes[1];
        const float sx = sample.scale.x * scale;
        const float sy = sample.scale.y * scale;
        const float v = ringV[i];
        if (sx == sy) {
            for (const RingPoint& point : ring) {
                out->position = sample.location + right * (point.point.x * sx) + up * (point.point.y * sy);
                out->normal = right * point.normal.x + up * point.normal.y;
                out->uv = glm::vec2(point.u, v);
                ++out;
            }
        } else {
            // A section stretched across one axis leans its normals towards the other.
            for (const RingPoint& point : ring) {
                out->position = sample.location + right * (point.point.x * sx) + up * (point.point.y * sy);
                const glm::vec3 normal = right * (point.normal.x * sy) + up * (point.normal.y * sx);
                const float length2 = glm::dot(normal, normal);
                out->normal = length2 > kTiny ? normal / std::sqrt(length2) : up;
                out->uv = glm::vec2(point.u, v);
                ++out;
            }
        }
        const glm::vec3 halfSize =
            glm::abs(right) * (reach.x * std::abs(sx)) + glm::abs(up) * (reach.y * std::abs(sy));
        box.min = glm::min(box.min, sample.location - halfSize);
        box.max = glm::max(box.max, sample.location + halfSize);
    }
    if (capped) {
        const CurveSample& tip = path.back();
        out->position = tip.location;
        out->normal = tip.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
        out->uv = glm::vec2(0.5f, 1.0f);
    }
    mesh->SetBounds(box);

    if (rings != indexedRings || sectionSize != indexedSectionSize) WriteIndices(rings, sectionSize);
}

void ExtrusionSegment::WriteIndices(int rings, int sectionSize) {
    const std::uint32_t ringSize = static_cast<std::uint32_t>(sectionSize + 1);
    const bool clockwise = SignedArea(shape) <= 0.0f;
    std::vector<std::uint32_t>& indices = mesh->EditIndices();
    indices.clear();
    for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(rings); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(sectionSize); ++j) {
            const std::uint32_t a = i * ringSize + j, b = a + 1, c = a + ringSize, d = c + 1;
            // Counter-clockwise seen from outside the tube.
            if (clockwise)
                indices.insert(indices.end(), {a, c, b, b, c, d});
            else
                indices.insert(indices.end(), {a, b, c, b, d, c});
        }
    }
    if (sectionSize >= 3) {
        const std::uint32_t last = static_cast<std::uint32_t>(rings - 1) * ringSize;
        const std::uint32_t centre = static_cast<std::uint32_t>(rings) * ringSize;
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(sectionSize); ++j) {
            // Facing on along the path.
            if (clockwise)
                indices.insert(indices.end(), {centre, last + j + 1, last + j});
            else
                indices.insert(indices.end(), {centre, last + j, last + j + 1});
        }
    }
    indexedRings = rings;
    indexedSectionSize = sectionSize;
}

}  // namespace eng
