// The frame's end: a headless present waits for the GPU, and every draw is counted once with its
// triangles, whichever path issued it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/gl.h"
#include "engine/render/material.h"
#include "engine/render/passes.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_state.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_batch.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/engine/render/render_helpers.h"

namespace eng {
namespace {

using test::GlTest;

// The fence is queued behind 20 full-screen draws, so it can signal only once the GPU has finished
// them. glGetSynciv merely asks for the state and never waits, so a signalled fence straight after
// Present means that Present did the waiting.
TEST_F(GlTest, HeadlessPresentLeavesNoGpuWorkBehind) {
    auto material = Material::Create("Kurlos/Unlit");
    ASSERT_TRUE(material);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(DrawFullScreen(*material, nullptr));
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    context->Present();
    GLint status = 0;
    glGetSynciv(fence, GL_SYNC_STATUS, sizeof status, nullptr, &status);
    glDeleteSync(fence);
    EXPECT_EQ(status, GL_SIGNALED);
}

// Each case draws by another path and states the calls and triangles it must add. The full-screen
// pass is expected to cost one triangle, not two.
TEST_F(GlTest, EveryDrawPathCountsItsCallAndTriangles) {
    auto target = RenderTexture::Create(8, 8, DepthBuffer::Depth24);
    auto material = Material::Create("Kurlos/Unlit");
    auto mesh = std::make_shared<Mesh>("quads");
    for (int q = 0; q < 3; ++q)
        test::AppendQuad(*mesh, {-1, -1}, {1, 1}, -1.0f - 0.1f * q, {255, 255, 255, 255});
    // Three quads give 18 indices, split here into 12 and 6. That makes 4 + 2 = 6 triangles over
    // two draw calls, the numbers the queue case expects.
    mesh->SetSubMeshes({{0, 12}, {12, 6}});

    struct Case {
        const char* what;
        std::function<void()> draw;
        std::uint64_t drawCalls;
        std::uint64_t triangles;
    };
    const Case cases[] = {
        {"queue of two sub-meshes",
         [&] {
             RenderQueue queue;
             queue.Add(DrawItem{mesh.get(), 0, material.get()});
             queue.Add(DrawItem{mesh.get(), 1, material.get()});
             queue.Render(test::FlatCamera(target.get()), LightSetup{});
         },
         2, 6},
        {"full-screen pass", [&] { DrawFullScreen(*material, target.get()); }, 1, 1},
        {"sprite batch of two quads",
         [&] {
             // Both sprites pass the same null texture, so they are expected to merge into one
             // call of 2 x 2 = 4 triangles.
             SpriteBatch batch;
             batch.Begin(target.get(), {8.0f, 8.0f});
             batch.Draw(nullptr, Rect{0, 0, 4, 4}, glm::vec4(1.0f));
             batch.Draw(nullptr, Rect{4, 4, 4, 4}, glm::vec4(1.0f));
             batch.End();
         },
         1, 4},
    };
    for (const Case& c : cases) {
        // The totals keep running across draws, so only the difference around one draw can be
        // compared.
        const DrawTotals before = RenderState::Totals();
        c.draw();
        const DrawTotals after = RenderState::Totals();
        EXPECT_EQ(after.drawCalls - before.drawCalls, c.drawCalls) << c.what;
        EXPECT_EQ(after.triangles - before.triangles, c.triangles) << c.what;
    }
}

}  // namespace
}  // namespace eng
