// A paint stroke into a 1024 x 1024 canvas against the plain full-texture copy pass alone; and one
// frame of makeup painting (a dot on a layer, then the composite of skin and three layers onto the
// face) at the authored texture size, against one copy pass of that size. Strokes and composites
// keep to the texels a dot can change, so a painting frame should cost well under two copies.
// Every case waits for the GPU so the timings are the passes' own.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/render/gl.h"
#include "engine/render/graphics_context.h"
#include "engine/render/passes.h"
#include "engine/render/render_texture.h"
#include "framework/scratch_and_paint/brush.h"
#include "game/makeup/makeup_tool.h"

namespace {

constexpr int kCanvas = 1024;
// content/settings/MakeupToolSettings.json and content/tools/makeup_*_layer.json
constexpr int kMakeupTexture = 1024;
constexpr float kMakeupRadius = 0.014f;

eng::GraphicsContext* Context() {
    static std::unique_ptr<eng::GraphicsContext> context = [] {
        eng::GraphicsOptions options;
        options.headless = true;
        options.width = 64;
        options.height = 64;
        return eng::GraphicsContext::Create(options);
    }();
    return context.get();
}

void BM_FullTextureCopyPass(benchmark::State& state) {
    if (!Context()) return state.SkipWithError("no headless GL context");
    auto source = eng::RenderTexture::Create(kCanvas, kCanvas);
    auto target = eng::RenderTexture::Create(kCanvas, kCanvas);
    eng::ClearTarget(source.get(), glm::vec4(0.5f));
    for (auto _ : state) {
        eng::Blit(source, target.get());
        glFinish();
    }
}
BENCHMARK(BM_FullTextureCopyPass)->Unit(benchmark::kMillisecond);

void BM_PaintStroke(benchmark::State& state) {
    if (!Context()) return state.SkipWithError("no headless GL context");
    eng::World world;
    kurlos::Brush& brush = world.CreateObject("Brush").AddComponent<kurlos::Brush>();
    auto canvas = eng::RenderTexture::Create(kCanvas, kCanvas);
    eng::ClearTarget(canvas.get(), glm::vec4(0.0f));
    brush.SetCanvas(canvas);
    brush.SetPaint(glm::vec4(1.0f, 0.3f, 0.5f, 1.0f));
    brush.SetPaintRadius(0.02f);
    brush.SetPaintStepOpacity(0.2f);
    float u = 0.1f;
    for (auto _ : state) {
        brush.Paint({u, 0.5f}, {u + 0.01f, 0.52f});
        glFinish();
        u = u > 0.8f ? 0.1f : u + 0.01f;
    }
}
BENCHMARK(BM_PaintStroke)->Unit(benchmark::kMillisecond);

void BM_PaintFrame_CopyPassBaseline(benchmark::State& state) {
    if (!Context()) return state.SkipWithError("no headless GL context");
    auto source = eng::RenderTexture::Create(kMakeupTexture, kMakeupTexture);
    auto target = eng::RenderTexture::Create(kMakeupTexture, kMakeupTexture);
    eng::ClearTarget(source.get(), glm::vec4(0.5f));
    for (auto _ : state) {
        eng::Blit(source, target.get());
        glFinish();
    }
}
BENCHMARK(BM_PaintFrame_CopyPassBaseline)->Unit(benchmark::kMillisecond);

void BM_PaintFrame(benchmark::State& state) {
    if (!Context()) return state.SkipWithError("no headless GL context");
    eng::World world;
    eng::SceneObject& root = world.CreateObject("Makeup");
    root.SetActive(false);
    auto layerSettings = std::make_shared<kurlos::MakeupLayerSettings>();
    layerSettings->textureSize = kMakeupTexture;
    layerSettings->radius = kMakeupRadius;
    std::vector<kurlos::MakeupLayerEntry> entries;
    for (auto type : {kurlos::MakeupLayerType::LIPSTICK, kurlos::MakeupLayerType::EYESHADOW,
                      kurlos::MakeupLayerType::STICKER}) {
        eng::SceneObject& child = world.CreateObject("Layer", &root);
        auto& layer = child.AddComponent<kurlos::MakeupLayer>();
        layer.Settings = layerSettings;
        layer.Brush = &child.AddComponent<kurlos::Brush>();
        entries.push_back({type, &layer});
    }
    auto& tool = root.AddComponent<kurlos::MakeupTool>();
    tool.Layers = entries;
    tool.Settings = std::make_shared<kurlos::MakeupToolSettings>();
    tool.Settings->textureSize = kMakeupTexture;
    root.SetActive(true);
    auto skin = eng::RenderTexture::Create(kMakeupTexture, kMakeupTexture);
    eng::ClearTarget(skin.get(), glm::vec4(0.8f, 0.6f, 0.5f, 1.0f));
    tool.SetSkinTexture(skin);
    auto lipstick = std::make_shared<kurlos::MakeupObject>();
    lipstick->Color = glm::vec4(0.8f, 0.2f, 0.3f, 1.0f);
    tool.SetLayer(kurlos::MakeupLayerType::LIPSTICK);
    tool.SetPaint(lipstick);
    tool.Composite();
    glFinish();
    kurlos::MakeupLayer& layer = *tool.Layer(kurlos::MakeupLayerType::LIPSTICK);
    float u = 0.3f;
    for (auto _ : state) {
        layer.Paint({u, 0.3f});
        tool.Composite();
        glFinish();
        u = u > 0.7f ? 0.3f : u + 0.005f;
    }
}
BENCHMARK(BM_PaintFrame)->Unit(benchmark::kMillisecond);

}  // namespace
