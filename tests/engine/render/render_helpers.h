#pragma once
// Small scene pieces for render tests: flat quads and a camera that maps x, y in [-1, 1] onto its target.

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/render/camera_view.h"
#include "engine/render/mesh.h"

namespace eng::test {

// A quad in the z = `z` plane facing the camera (+Z), with one colour, bound to `joint`.
inline void AppendQuad(Mesh& mesh, glm::vec2 min, glm::vec2 max, float z, glm::u8vec4 color,
                       std::uint8_t joint = 0) {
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

#include "engine/render/material.h"
#include "engine/render/model_asset.h"

namespace eng::test {

// A figure with a two-joint rig: "jt_root" at the origin and "jt_arm" half a unit along +x, and a
// skinned mesh of two small quads, the left bound to the root, the right to the arm.
inline std::shared_ptr<ModelAsset> SkinnedFigure() {
    auto model = std::make_shared<ModelAsset>();
    model->SetName("figure");
    model->nodes.resize(4);
    model->nodes[0] = ModelNode{"Figure", -1, {1, 3}};
    model->nodes[1] = ModelNode{"jt_root", 0, {2}};
    model->nodes[2] = ModelNode{"jt_arm", 1, {}, glm::vec3(0.5f, 0.0f, 0.0f)};
    model->nodes[3] = ModelNode{"body", 0, {}};
    model->nodes[3].mesh = 0;
    model->nodes[3].skin = 0;
    model->roots = {0};

    auto mesh = std::make_shared<Mesh>("body");
    AppendQuad(*mesh, {-0.5f, -0.25f}, {-0.25f, 0.25f}, 0.0f, {255, 0, 0, 255}, 0);
    AppendQuad(*mesh, {0.25f, -0.25f}, {0.5f, 0.25f}, 0.0f, {255, 0, 0, 255}, 1);
    model->meshes.push_back(ModelMesh{"body", mesh, {0}, true});
    model->materials.push_back(Material::Create("Kurlos/Unlit", "paint"));

    ModelSkin skin;
    skin.name = "rig";
    skin.joints = {1, 2};
    skin.inverseBindMatrices = {glm::mat4(1.0f),
                                glm::translate(glm::mat4(1.0f), glm::vec3(-0.5f, 0.0f, 0.0f))};
    skin.skeleton = 1;
    model->skins.push_back(skin);
    return model;
}

}  // namespace eng::test
