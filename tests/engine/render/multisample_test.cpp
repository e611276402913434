/*
 * Checks multisampling by drawing the same white triangle with and without it and counting the
 * grey pixels along its edges. DrawWedge draws into a render texture, or into the screen when
 * given null, and GreyPixels judges the picture read back. The tests cover render textures, the
 * cap on the sample count, and the screen with its resolve into the window. Cases that need 4
 * samples are skipped where GL offers fewer.
 */
#include <gtest/gtest.h>

#include "engine/render/gl.h"
#include "engine/render/material.h"
#include "engine/render/readback.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_texture.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/engine/render/render_helpers.h"

namespace eng {
namespace {

using test::GlTest;

// White on black with one steep diagonal edge: without multisampling every edge pixel is either
// inside or outside; with it the pixels the edge crosses come out grey.
void DrawWedge(const RenderTexture* target) {
    auto mesh = std::make_shared<Mesh>("wedge");
    const glm::vec3 corners[3] = {{-0.9f, -0.9f, -1.0f}, {0.9f, -0.9f, -1.0f}, {-0.2f, 0.9f, -1.0f}};
    for (const glm::vec3& corner : corners) {
        Vertex v;
        v.position = corner;
        v.normal = glm::vec3(0, 0, 1);
        v.color = glm::u8vec4(255);
        mesh->EditVertices().push_back(v);
    }
    mesh->EditIndices() = {0, 1, 2};
    mesh->RecalculateBounds();
    auto material = Material::Create("Kurlos/Unlit");
    RenderQueue queue;
    queue.Add(DrawItem{mesh.get(), 0, material.get()});
    queue.Render(test::FlatCamera(target), LightGroups::Default());
}

// Reading red alone is enough because the picture holds only black, white and mixes of the two.
// Values up to 8 and from 247 upwards pass as pure black or white, so small rounding errors aren't
// counted.
int GreyPixels(const Image& image) {
    int grey = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int r = image.At(x, y).r;
            grey += (r > 8 && r < 247) ? 1 : 0;
        }
    return grey;
}

// Needs a current GL context. The count starts at 1, which stands if the query writes nothing.
int MaxSamples() {
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    return most;
}

TEST_F(GlTest, MultisampledTargetBlendsTheEdgesOfATriangle) {
    if (MaxSamples() < 4) GTEST_SKIP() << "this GL offers fewer than 4 samples";
    auto plain = RenderTexture::Create(32, 32, DepthBuffer::Depth24);
    auto smooth = RenderTexture::Create(32, 32, DepthBuffer::Depth24);
    smooth->SetSamples(4);
    DrawWedge(plain.get());
    DrawWedge(smooth.get());
    EXPECT_EQ(GreyPixels(plain->ReadBack()), 0);
    EXPECT_EQ(smooth->Samples(), 4);
    const Image resolved = smooth->ReadBack();
    EXPECT_GT(GreyPixels(resolved), 10);
    // Row 0 is the top, so row 28 of 32 lies near the wide base of the wedge, clear of its slanted
    // edges.
    EXPECT_EQ(resolved.At(16, 28), glm::u8vec4(255, 255, 255, 255));  // well inside stays solid
    // Reading a part goes through the same resolve.
    EXPECT_GT(GreyPixels(ReadPixels(smooth.get(), PixelRect{0, 0, 32, 16})), 0);
}

TEST_F(GlTest, SamplesBeyondWhatTheDriverOffersAreCapped) {
    auto rt = RenderTexture::Create(8, 8);
    rt->SetSamples(10000);
    // Asking for the framebuffer shows that the target can still be built after such an excessive
    // request, before its sample count is compared.
    ASSERT_NE(rt->Framebuffer(), 0u);
    EXPECT_EQ(rt->Samples(), MaxSamples());
}

TEST_F(GlTest, MultisampledScreenResolvesIntoTheWindowAndIntoScreenshots) {
    if (MaxSamples() < 4) GTEST_SKIP() << "this GL offers fewer than 4 samples";
    context->SetScreenSamples(4);
    DrawWedge(nullptr);
    // Read before ResolveScreen, so the screenshot has to resolve the samples on its own.
    const Image shot = ReadPixels(nullptr);
    context->ResolveScreen();
    Image window(shot.width, shot.height);
    // Reads the window's own framebuffer with plain GL, past the engine's readback, to see what
    // ResolveScreen put there.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, window.width, window.height, GL_RGBA, GL_UNSIGNED_BYTE, window.pixels.data());
    // glReadPixels starts at the bottom row, while Image keeps the top row first.
    window.FlipRows();
    // The context is shared by the whole suite, so the setting is put back before the checks. The
    // last draw also depends on it: without multisampling it must show no grey.
    context->SetScreenSamples(1);
    EXPECT_GT(GreyPixels(shot), 10);
    EXPECT_EQ(window.pixels, shot.pixels);

    DrawWedge(nullptr);  // straight into the window again
    EXPECT_EQ(GreyPixels(ReadPixels(nullptr)), 0);
}

}  // namespace
}  // namespace eng
