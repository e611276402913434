/*
 * Builds the applicator's mesh and puts it on a renderer when the object wakes. BuildMesh appends
 * two capped frustums to one vertex and index list, handle first, and splits the indices into two
 * sub-meshes where the handle ended; kTipMaterial relies on the tip coming second. The shape's
 * fields are read at that moment, so changing one later does not alter a mesh already built.
 */
#include "game/tool_looks/applicator_model.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace kurlos {
namespace {

glm::u8vec4 Bytes(const glm::vec4& color) {
    return glm::u8vec4(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A capped frustum about +y from y0 (radius r0) to y1 (radius r1); its side's texture coordinates
// wrap once around and run along it, so an item's look covers it.
void AddFrustum(std::vector<eng::Vertex>& vertices, std::vector<std::uint32_t>& indices, int sides, float y0,
                float r0, float y1, float r1, glm::u8vec4 color) {
    // Tilts the side's normals by how fast the radius shrinks going up: 0 for the straight handle,
    // (0.002 - 0.007) / 0.02 = -0.25 for the default tip, whose side faces slightly down. The
    // minimum height avoids a division by zero.
    const float slope = (r0 - r1) / std::max(y1 - y0, 1e-6f);
    // The list may already hold another part, so this part's indices start from here.
    const auto ring = static_cast<std::uint32_t>(vertices.size());
    // Inclusive, so the last column repeats the first position with u = 1; without it the closing
    // face would run the texture backwards. Ten sides give 11 columns, 22 vertices.
    for (int i = 0; i <= sides; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
        const glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
        const glm::vec3 normal = glm::normalize(out + glm::vec3(0.0f, slope, 0.0f));
        for (int end = 0; end < 2; ++end) {
            eng::Vertex v;
            v.position = out * (end ? r1 : r0) + glm::vec3(0.0f, end ? y1 : y0, 0.0f);
            v.normal = normal;
            v.uv = {static_cast<float>(i) / static_cast<float>(sides), end ? 1.0f : 0.0f};
            v.color = color;
            vertices.push_back(v);
        }
    }
    for (int i = 0; i < sides; ++i) {
        const std::uint32_t a = ring + static_cast<std::uint32_t>(i) * 2;
        for (std::uint32_t k : {a, a + 1, a + 3, a, a + 3, a + 2}) indices.push_back(k);
    }
    for (int end = 0; end < 2; ++end) {
        const float y = end ? y1 : y0;
        const float r = end ? r1 : r0;
        const glm::vec3 normal(0.0f, end ? 1.0f : -1.0f, 0.0f);
        // The caps need vertices of their own, as their normals point along y.
        const auto centre = static_cast<std::uint32_t>(vertices.size());
        eng::Vertex c;
        c.position = {0.0f, y, 0.0f};
        c.normal = normal;
        c.uv = {0.5f, 0.5f};
        c.color = color;
        vertices.push_back(c);
        for (int i = 0; i < sides; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
            eng::Vertex v = c;
            v.position = {std::cos(a) * r, y, std::sin(a) * r};
            v.uv = {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)};
            vertices.push_back(v);
        }
        for (int i = 0; i < sides; ++i) {
            const std::uint32_t p = centre + 1 + static_cast<std::uint32_t>(i);
            // The cap's rim has no repeated column, so the last triangle wraps: with ten sides, i
            // = 9 joins rim vertices 9 and 0.
            const std::uint32_t q = centre + 1 + static_cast<std::uint32_t>((i + 1) % sides);
            // The top swaps p and q so that both caps wind outwards like the side.
            if (end)
                for (std::uint32_t k : {centre, q, p}) indices.push_back(k);
            else
                for (std::uint32_t k : {centre, p, q}) indices.push_back(k);
        }
    }
}

}  // namespace

KURLOS_REGISTER(ApplicatorModel)

void ApplicatorModel::Describe(eng::Fields<ApplicatorModel>& f) {
    f("Sides", &ApplicatorModel::Sides);
    f("HandleLength", &ApplicatorModel::HandleLength);
    f("HandleRadius", &ApplicatorModel::HandleRadius);
    f("TipLength", &ApplicatorModel::TipLength);
    f("TipRadius", &ApplicatorModel::TipRadius);
    f("TipEndRadius", &ApplicatorModel::TipEndRadius);
    f("HandleColor", &ApplicatorModel::HandleColor);
    f("TipColor", &ApplicatorModel::TipColor);
}

std::shared_ptr<eng::Mesh> ApplicatorModel::BuildMesh(const ApplicatorModel& shape) {
    std::vector<eng::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    const int sides = std::max(3, shape.Sides);
    AddFrustum(vertices, indices, sides, shape.TipLength, shape.HandleRadius,
               shape.TipLength + shape.HandleLength, shape.HandleRadius, Bytes(shape.HandleColor));
    // Must be taken between the two calls: with ten sides it is 60 side and 60 cap indices, so the
    // tip's range is {120, 120}.
    const auto handleCount = static_cast<std::uint32_t>(indices.size());
    AddFrustum(vertices, indices, sides, 0.0f, shape.TipEndRadius, shape.TipLength, shape.TipRadius,
               Bytes(shape.TipColor));
    auto mesh = std::make_shared<eng::Mesh>("Applicator");
    mesh->SetData(vertices, indices);
    mesh->SetSubMeshes(
        {{0, handleCount}, {handleCount, static_cast<std::uint32_t>(indices.size()) - handleCount}});
    return mesh;
}

void ApplicatorModel::Awake() {
    auto* renderer = GetComponent<eng::MeshRenderer>();
    if (!renderer) renderer = &Owner().AddComponent<eng::MeshRenderer>();
    renderer->SetMesh(BuildMesh(*this));
    // A renderer that already has two or more materials keeps them.
    if (renderer->MaterialCount() < 2)
        renderer->SetSharedMaterials({eng::Material::Create("Kurlos/Toon", "Applicator Handle"),
                                      eng::Material::Create("Kurlos/Toon", "Applicator Tip")});
}

}  // namespace kurlos
