/*
 * Collects geometry into one mesh per material key, so a prop built from many shapes still ends up
 * with a single mesh for each material. Tints and floor shading are written into vertex colours,
 * so shading reaches only what was added before it.
 */
#include "tools/artgen/prop.h"

#include <algorithm>

namespace kurlos::artgen {

void Prop::Add(const std::string& material, const Mesh& mesh, const glm::mat4& transform) {
    parts[material].Append(mesh, transform);
}

void Prop::Add(const std::string& material, const Mesh& mesh, const glm::mat4& transform,
               const glm::vec4& color) {
    Mesh tinted = mesh;
    tinted.SetColor(color);
    parts[material].Append(tinted, transform);
}

void Prop::Append(const Prop& other, const glm::mat4& transform) {
    for (const auto& [material, mesh] : other.parts) parts[material].Append(mesh, transform);
}

void Prop::ShadeTowardsFloor(float floorY, float height, float strength) {
    for (auto& [material, mesh] : parts) {
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            const float t = std::clamp((mesh.positions[i].y - floorY) / height, 0.0f, 1.0f);
            // With strength 0.25, a vertex at `floorY` keeps 0.75 of its colour and one at half of
            // `height` keeps 0.9375.
            const float k = 1.0f - strength * (1.0f - t) * (1.0f - t);
            mesh.colors[i] = glm::vec4(glm::vec3(mesh.colors[i]) * k, mesh.colors[i].a);
        }
    }
}

}  // namespace kurlos::artgen
