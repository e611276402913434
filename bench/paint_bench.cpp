// A paint stroke into a 1024 x 1024 canvas (one full-texture pass of the paint shader into a
// borrowed texture, then a copy back) against the plain full-texture copy pass alone; a stroke
// should cost about two copies. Both wait for the GPU so the timings are the passes' own.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/render/gl.h"
#include "engine/render/graphics_context.h"
#include "engine/render/passes.h"
#include "engine/render/render_texture.h"
#include "framework/scratch_and_paint/brush.h"

namespace {

constexpr int kCanvas = 1024;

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

}  // namespace
