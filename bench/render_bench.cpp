// Renderer hot paths, each beside a baseline measured in the same run:
// - rebuilding a dynamic mesh (strands are rebuilt every frame) against copying the same vertex bytes
//   with memcpy; the upload should stay within a small factor of the copy;
// - one headless frame of a scene (the generated salon when the build made it, else a synthetic room
//   of toon props and skinned figures) against a frame of the same camera over an empty scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_context.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_instance.h"
#include "engine/render/render_state.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"

namespace {

eng::GraphicsContext* Context() {
    static std::unique_ptr<eng::GraphicsContext> context = [] {
        eng::GraphicsOptions options;
        options.headless = true;
        options.width = 540;
        options.height = 960;
        return eng::GraphicsContext::Create(options);
    }();
    return context.get();
}

std::vector<eng::Vertex> Strand(std::size_t count) {
    std::vector<eng::Vertex> vertices(count);
    for (std::size_t i = 0; i < count; ++i)
        vertices[i].position = glm::vec3(static_cast<float>(i), 0.5f, 0.25f);
    return vertices;
}

void BM_MemcpyVertexBytes(benchmark::State& state) {
    const auto source = Strand(static_cast<std::size_t>(state.range(0)));
    std::vector<eng::Vertex> destination(source.size());
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), source.size() * sizeof(eng::Vertex));
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0) *
                            static_cast<std::int64_t>(sizeof(eng::Vertex)));
}

void BM_DynamicMeshRebuildUpload(benchmark::State& state) {
    if (!Context()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const auto source = Strand(static_cast<std::size_t>(state.range(0)));
    eng::Mesh mesh("strand", eng::MeshUsage::Dynamic);
    std::vector<std::uint32_t> indices(source.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint32_t>(i);
    mesh.EditIndices() = indices;
    for (auto _ : state) {
        // The per-frame path: refill the kept vectors, then bring the GPU copy up to date.
        auto& vertices = mesh.EditVertices();
        vertices.assign(source.begin(), source.end());
        mesh.Upload();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0) *
                            static_cast<std::int64_t>(sizeof(eng::Vertex)));
    state.counters["allocations"] = mesh.BufferAllocations();
}

// A room's worth of draws: 60 rounded props and 8 skinned two-bone figures.
std::shared_ptr<eng::ModelAsset> SyntheticRoom() {
    auto model = std::make_shared<eng::ModelAsset>();
    model->SetName("room");
    auto sphere = std::make_shared<eng::Mesh>("prop");
    auto& v = sphere->EditVertices();
    auto& ix = sphere->EditIndices();
    const int rings = 16, segments = 24;
    for (int y = 0; y <= rings; ++y) {
        for (int x = 0; x <= segments; ++x) {
            const float theta = 3.14159265f * static_cast<float>(y) / rings;
            const float phi = 6.2831853f * static_cast<float>(x) / segments;
            eng::Vertex vertex;
            vertex.normal = {std::sin(theta) * std::cos(phi), std::cos(theta),
                             std::sin(theta) * std::sin(phi)};
            vertex.position = vertex.normal * 0.3f;
            vertex.joints = glm::u8vec4(vertex.position.x > 0 ? 1 : 0, 0, 0, 0);
            v.push_back(vertex);
        }
    }
    for (int y = 0; y < rings; ++y) {
        for (int x = 0; x < segments; ++x) {
            const auto a = static_cast<std::uint32_t>(y * (segments + 1) + x), c = a + segments + 1;
            ix.insert(ix.end(), {a, a + 1, c, a + 1, c + 1, c});
        }
    }
    sphere->RecalculateBounds();
    model->meshes.push_back(eng::ModelMesh{"prop", sphere, {0}, false});
    model->meshes.push_back(eng::ModelMesh{"figure", sphere, {0}, true});
    model->materials.push_back(eng::Material::Create("Kurlos/Toon", "pastel"));
    model->nodes.push_back(eng::ModelNode{"room"});
    model->roots = {0};
    auto add = [&](eng::ModelNode node) {
        node.parent = node.parent < 0 ? 0 : node.parent;
        model->nodes.push_back(node);
        const int index = static_cast<int>(model->nodes.size()) - 1;
        model->nodes[static_cast<std::size_t>(node.parent)].children.push_back(index);
        return index;
    };
    for (int i = 0; i < 60; ++i) {
        eng::ModelNode prop{"prop" + std::to_string(i)};
        prop.translation =
            glm::vec3(static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) * 0.7f, -2.0f);
        prop.mesh = 0;
        add(prop);
    }
    for (int f = 0; f < 8; ++f) {
        eng::ModelNode root{"jt_root" + std::to_string(f)};
        root.translation = glm::vec3(static_cast<float>(f) - 3.5f, 0.5f, 0.0f);
        const int rootIndex = add(root);
        eng::ModelNode arm{"jt_arm" + std::to_string(f), rootIndex};
        arm.translation = glm::vec3(0.2f, 0.0f, 0.0f);
        const int armIndex = add(arm);
        eng::ModelNode body{"figure" + std::to_string(f), rootIndex};
        body.mesh = 1;
        body.skin = static_cast<int>(model->skins.size());
        add(body);
        eng::ModelSkin skin;
        skin.joints = {rootIndex, armIndex};
        skin.inverseBindMatrices = {glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), glm::vec3(-0.2f, 0, 0))};
        skin.skeleton = rootIndex;
        model->skins.push_back(skin);
    }
    return model;
}

struct FrameScene {
    eng::World world;
    std::shared_ptr<eng::RenderTexture> target =
        eng::RenderTexture::Create(540, 960, eng::DepthBuffer::Depth24);

    FrameScene(bool withRoom, int samples) {
        target->SetSamples(samples);
        eng::SceneObject& camera = world.CreateObject("camera");
        camera.SetPosition({0, 1.5f, 6});
        camera.LookAt({0, 1.2f, 0});
        camera.AddComponent<eng::Camera>().TargetTexture = target;
        world.CreateObject("sun").AddComponent<eng::Light>();
        if (!withRoom) return;
        const std::filesystem::path salon =
            std::filesystem::path(KURLOS_GENERATED_DIR) / "models" / "salon.glb";
        std::shared_ptr<eng::ModelAsset> model;
        if (std::filesystem::exists(salon)) model = eng::LoadModel(salon.string());
        eng::InstantiateModel(model ? model : SyntheticRoom(), world.ActiveScene());
    }
};

void RenderFrames(benchmark::State& state, bool withRoom, int samples = 1) {
    if (!Context()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    FrameScene scene(withRoom, samples);
    eng::DrawTotals before{}, after{};
    for (auto _ : state) {
        before = eng::RenderState::Totals();
        eng::Renderer::RenderWorld(scene.world);
        after = eng::RenderState::Totals();
        scene.target->Resolve();  // a multisampled frame is not done until it is resolved
        glFinish();               // the frame's GPU work belongs to the frame
    }
    // What a phone's budget is counted in: draws and triangles of one frame, after culling.
    state.counters["drawCalls"] = static_cast<double>(after.drawCalls - before.drawCalls);
    state.counters["triangles"] = static_cast<double>(after.triangles - before.triangles);
    // What the driver granted, so a run on a GL without 4x does not pass for one with it.
    if (samples > 1) state.counters["samples"] = scene.target->Samples();
}

void BM_FrameEmptyScene(benchmark::State& state) {
    RenderFrames(state, false);
}
void BM_FrameOfARoom(benchmark::State& state) {
    RenderFrames(state, true);
}
void BM_FrameOfARoom_Msaa4(benchmark::State& state) {
    RenderFrames(state, true, 4);
}

BENCHMARK(BM_MemcpyVertexBytes)->Arg(2000)->Arg(20000);
BENCHMARK(BM_DynamicMeshRebuildUpload)->Arg(2000)->Arg(20000);
BENCHMARK(BM_FrameEmptyScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOfARoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOfARoom_Msaa4)->Unit(benchmark::kMillisecond);

}  // namespace
