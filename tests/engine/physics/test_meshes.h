#pragma once
// Meshes the physics tests cast against: a UV sphere (the shape of a head, closed, outward
// fronts, texture coordinates by longitude and latitude) and a single textured square.

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

namespace eng::physics_test {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
};

// Latitude rings from the top (+y) down; u follows the longitude (0 at +x, turning towards +z),
// v the latitude (0 at the top pole). The seam column is doubled so that u runs 0..1.
inline glm::vec3 SpherePoint(float u, float v) {
    const float theta = v * glm::pi<float>();
    const float phi = u * glm::two_pi<float>();
    return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

inline MeshData UvSphere(int segments, int rings, float radius = 1.0f, glm::vec3 center = glm::vec3(0.0f)) {
    MeshData m;
    for (int i = 0; i <= rings; ++i) {
        for (int j = 0; j <= segments; ++j) {
            const glm::vec2 uv(static_cast<float>(j) / segments, static_cast<float>(i) / rings);
            m.positions.push_back(center + radius * SpherePoint(uv.x, uv.y));
            m.uvs.push_back(uv);
        }
    }
    auto at = [segments](int i, int j) { return static_cast<std::uint32_t>(i * (segments + 1) + j); };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            const std::uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            // Counter-clockwise seen from outside; the pole rows need one triangle per segment.
            if (i != 0) m.indices.insert(m.indices.end(), {a, d, b});
            if (i != rings - 1) m.indices.insert(m.indices.end(), {b, d, c});
        }
    }
    return m;
}

// The square -0.5..0.5 in x and y at z = 0, facing +z, with uv = (x + 0.5, y + 0.5).
inline MeshData Square() {
    MeshData m;
    m.positions = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
    m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

}  // namespace eng::physics_test
