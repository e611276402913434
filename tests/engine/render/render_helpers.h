#pragma once
// Small scene pieces for render tests: flat quads and a camera that maps x, y in [-1, 1] onto its target.

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/render/camera_view.h"
#include "engine/render/mesh.h"

namespace eng::test {

// A quad in the z = `z` plane facing the camera (+Z), with one colour, bound to `joint`.
inline void AppendQuad(Mesh& mesh, glm::vec2 min, glm::vec2 max, float z, glm::u8vec4 color, std::uint8_t joint = 0) {
    auto& v = mesh.EditVertices();
    auto& i = mesh.EditIndices();
    const auto base = static_cast<std::uint32_t>(v.size());
    const glm::vec2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int c = 0; c < 4; ++c) {
        Vertex vertex;
        vertex.position = glm::vec3(corners[c], z);
        vertex.normal = glm::vec3(0, 0, 1);
        vertex.uv = uvs[c];
        vertex.color = color;
        vertex.joints = glm::u8vec4(joint, 0, 0, 0);
        v.push_back(vertex);
    }
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) i.push_back(base + k);
    mesh.RecalculateBounds();
}

inline std::shared_ptr<Mesh> Quad(glm::vec2 min, glm::vec2 max, float z, glm::u8vec4 color) {
    auto mesh = std::make_shared<Mesh>("quad");
    AppendQuad(*mesh, min, max, z, color);
    return mesh;
}

inline CameraView FlatCamera(const RenderTexture* target, glm::vec4 clear = glm::vec4(0, 0, 0, 1)) {
    CameraView view = CameraView::Orthographic(glm::mat4(1.0f), 1.0f, 1.0f, 0.1f, 10.0f);
    view.target = target;
    view.clearColor = clear;
    return view;
}

}  // namespace eng::test
