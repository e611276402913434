/*
 * Builds a comb mesh out of plain boxes and puts it on the object's renderer at awake. BuildMesh
 * lays out the spine, the grip and the teeth from the shape fields, and AddBox appends each one to
 * shared vertex and index lists that become a single mesh.
 */
#include "game/tool_looks/comb_model.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace kurlos {
namespace {

glm::u8vec4 Bytes(const glm::vec4& color) {
    // Clamping keeps a channel above 1 from overflowing its byte, and the added 0.5 rounds to
    // nearest: 0.96 becomes 244.8, then 245.
    return glm::u8vec4(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Six flat-shaded faces, outward normals, counter-clockwise seen from outside.
void AddBox(std::vector<eng::Vertex>& vertices, std::vector<std::uint32_t>& indices, const glm::vec3& min,
            const glm::vec3& max, glm::u8vec4 color) {
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const glm::vec3 center = (min + max) * 0.5f;
    const glm::vec3 half = (max - min) * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        // Taking the next two axes in cyclic order makes u cross v point along the face's axis,
        // which the winding relies on.
        const glm::vec3 u = axes[(axis + 1) % 3];
        const glm::vec3 v = axes[(axis + 2) % 3];
        for (float side : {1.0f, -1.0f}) {
            const glm::vec3 normal = axes[axis] * side;
            const glm::vec3 faceCenter = center + normal * half;
            const glm::vec3 du = u * half,
                            dv = v * half * side;  // flipped on the far side to keep the winding
            // Taken before the corners are added, so the indices point at this face's own four
            // vertices. Corners are not shared between faces, as each face needs its own normal; a
            // box therefore adds 24 vertices and 36 indices.
            const auto first = static_cast<std::uint32_t>(vertices.size());
            const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const glm::vec2& c : corners) {
                eng::Vertex vertex;
                vertex.position = faceCenter + du * c.x + dv * c.y;
                vertex.normal = normal;
                vertex.uv = c * 0.5f + 0.5f;
                vertex.color = color;
                vertices.push_back(vertex);
            }
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + i);
        }
    }
}

}  // namespace

KURLOS_REGISTER(CombModel)

void CombModel::Describe(eng::Fields<CombModel>& f) {
    f("ToothCount", &CombModel::ToothCount);
    f("Width", &CombModel::Width);
    f("SpineHeight", &CombModel::SpineHeight);
    f("ToothLength", &CombModel::ToothLength);
    f("Thickness", &CombModel::Thickness);
    f("SpineColor", &CombModel::SpineColor);
    f("ToothColor", &CombModel::ToothColor);
}

std::shared_ptr<eng::Mesh> CombModel::BuildMesh(const CombModel& shape) {
    std::vector<eng::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    const float halfWidth = shape.Width * 0.5f;
    const float halfThickness = shape.Thickness * 0.5f;
    const float spineBottom = shape.ToothLength;
    AddBox(vertices, indices, {-halfWidth, spineBottom, -halfThickness},
           {halfWidth, spineBottom + shape.SpineHeight, halfThickness}, Bytes(shape.SpineColor));
    // A raised grip along the top, so the spine does not read as a plain bar.
    AddBox(vertices, indices, {-halfWidth * 0.8f, spineBottom + shape.SpineHeight, -halfThickness * 0.7f},
           {halfWidth * 0.8f, spineBottom + shape.SpineHeight * 1.35f, halfThickness * 0.7f},
           Bytes(shape.SpineColor * glm::vec4(0.9f, 0.9f, 0.9f, 1.0f)));
    // At least one tooth, since a count of zero would make the pitch a division by zero.
    const int teeth = std::max(1, shape.ToothCount);
    const float pitch = shape.Width / static_cast<float>(teeth);
    // A tooth fills 56% of its pitch. With the default width of 0.11 and 9 teeth the pitch is
    // about 0.0122, so teeth are about 0.0068 wide with gaps of 0.0054.
    const float toothHalf = pitch * 0.28f;
    for (int i = 0; i < teeth; ++i) {
        // The half step centres each tooth in its slot: by default the first sits at about -0.049,
        // the fifth at 0 and the last at 0.049.
        const float x = -halfWidth + pitch * (static_cast<float>(i) + 0.5f);
        AddBox(vertices, indices, {x - toothHalf, 0.0f, -halfThickness * 0.8f},
               {x + toothHalf, spineBottom, halfThickness * 0.8f}, Bytes(shape.ToothColor));
    }
    auto mesh = std::make_shared<eng::Mesh>("Comb");
    mesh->SetData(vertices, indices);
    return mesh;
}

void CombModel::Awake() {
    auto* renderer = GetComponent<eng::MeshRenderer>();
    if (!renderer) renderer = &Owner().AddComponent<eng::MeshRenderer>();
    renderer->SetMesh(BuildMesh(*this));
    // A material already on the renderer is kept; only a bare one gets the toon default.
    if (renderer->MaterialCount() == 0)
        renderer->SetSharedMaterial(eng::Material::Create("Kurlos/Toon", "Comb"));
}

}  // namespace kurlos
