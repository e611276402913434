/*
 * Renders whole canvases through the world renderer and samples single pixels to check layout,
 * masks, sort order, group alpha, fills and text. Each test builds its scene from canvases and
 * coloured boxes, calls Render, and compares exact colours against an opaque black background.
 * Positions are written in canvas units and checked in pixels, at ten units to one. Scenes can be
 * changed and rendered again in the same test, since each render starts from a cleared screen.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/render/readback.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/render/gl_fixture.h"

namespace eng::ui {
namespace {

// The headless screen is 64x96 pixels; canvases use a 640x960 reference, so ten canvas units make
// one pixel and a box at canvas (100, 200) starts at pixel (10, 20).
class CanvasRender : public eng::test::GlTest {
protected:
    // The renderer is a single shared instance, so it is reset before and after each test to keep
    // one test's state out of the next.
    void SetUp() override {
        GlTest::SetUp();
        Renderer::Instance().Reset();
    }
    void TearDown() override { Renderer::Instance().Reset(); }

    Canvas& MakeCanvas(const std::string& name, int order = 0) {
        auto& canvas = world.CreateObject(name).AddComponent<Canvas>();
        canvas.ReferenceResolution = {640, 960};
        canvas.SetSortOrder(order);
        return canvas;
    }
    UIImage& Box(SceneObject& parent, float x, float y, float w, float h, glm::vec4 color) {
        SceneObject& o = parent.CreateChild("Box");
        auto& rt = o.AddComponent<RectTransform>();
        // With both anchors and the pivot at zero, the position is the offset of the box's
        // top-left corner from its parent's and SizeDelta is its plain size. Nested boxes
        // therefore add up the offsets of their parents.
        rt.AnchorMin = rt.AnchorMax = rt.Pivot = glm::vec2(0.0f);
        rt.AnchoredPosition = {x, y};
        rt.SizeDelta = {w, h};
        auto& image = o.AddComponent<UIImage>();
        image.Color = color;
        return image;
    }
    Image Render() {
        // A null target means the screen. The clear is opaque, which is why untouched pixels
        // compare equal to kBlack with its alpha of 255.
        ClearTarget(nullptr, glm::vec4(0, 0, 0, 1));
        Renderer::RenderWorld(world);
        return ReadPixels(nullptr);
    }

    World world;
    static constexpr glm::u8vec4 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
        kBlue{0, 0, 255, 255};
};

TEST_F(CanvasRender, AnImageLandsWhereItsRectSaysAndMasksClipTheirChildren) {
    Canvas& canvas = MakeCanvas("Canvas");
    UIImage& red = Box(canvas.Owner(), 100, 200, 200, 300, {1, 0, 0, 1});  // pixels x 10..30, y 20..50
    red.Owner().AddComponent<Mask>();
    // The parent's offset is added: the left edge is (100 + 100) / 10 = pixel 20 and the top is
    // (200 + 100) / 10 = pixel 30. The mask ends at x 30, so green may show at x 25 but not at 35.
    Box(red.Owner(), 100, 100, 400, 100, {0, 1, 0, 1});  // pokes out to the right: x 20..50, y 30..40
    const Image image = Render();
    // Fatal, because sampling an image without pixels makes no sense.
    ASSERT_FALSE(image.Empty());
    EXPECT_EQ(image.At(12, 22), kRed);
    EXPECT_EQ(image.At(28, 48), kRed);
    EXPECT_EQ(image.At(8, 22), kBlack);
    EXPECT_EQ(image.At(12, 52), kBlack);
    EXPECT_EQ(image.At(25, 35), kGreen);
    EXPECT_EQ(image.At(35, 35), kBlack) << "clipped by the mask";
}

TEST_F(CanvasRender, HigherSortOrdersDrawOverLowerAndHiddenCanvasesDrawNothing) {
    Canvas& top = MakeCanvas("Top", 5);
    Canvas& bottom = MakeCanvas("Bottom", 0);  // enabled later, but sorted below
    // Blue covers pixel rows 0..48 and red all 96, so row 20 shows which canvas wins and row 70
    // shows red alone.
    Box(top.Owner(), 0, 0, 640, 480, {0, 0, 1, 1});
    Box(bottom.Owner(), 0, 0, 640, 960, {1, 0, 0, 1});
    Image image = Render();
    EXPECT_EQ(image.At(30, 20), kBlue);
    EXPECT_EQ(image.At(30, 70), kRed);

    top.Owner().AddComponent<CanvasGroup>().Alpha = 0.0f;
    image = Render();
    EXPECT_EQ(image.At(30, 20), kRed) << "a transparent group draws nothing";
    // The upper canvas is still at zero alpha, so with this one disabled nothing is left to draw.
    bottom.SetEnabled(false);
    image = Render();
    EXPECT_EQ(image.At(30, 70), kBlack);
}

TEST_F(CanvasRender, FillsShowThePartTheAmountSays) {
    Canvas& canvas = MakeCanvas("Canvas");
    UIImage& bar = Box(canvas.Owner(), 0, 0, 400, 100, {0, 1, 0, 1});  // pixels x 0..40, y 0..10
    bar.Fill = FillMethod::Horizontal;
    bar.FillAmount = 0.5f;
    UIImage& dial = Box(canvas.Owner(), 0, 200, 400, 400, {1, 0, 0, 1});  // pixels x 0..40, y 20..60
    dial.Fill = FillMethod::Radial360;
    dial.FillAmount = 0.375f;  // clockwise from the top to half-way down the lower right quarter
    const Image image = Render();
    // Half of a 40 pixel bar ends at pixel 20, between the two samples.
    EXPECT_EQ(image.At(15, 5), kGreen);
    EXPECT_EQ(image.At(25, 5), kBlack);
    // Dial centre at pixel (20, 40).
    EXPECT_EQ(image.At(30, 30), kRed) << "upper right quarter";
    // The fill covers 0.375 * 360 = 135 degrees. This sample is 16 right of and 4 below the
    // centre, about 104 degrees clockwise from the top, so it is filled.
    EXPECT_EQ(image.At(36, 44), kRed) << "lower right, just past three o'clock";
    // Here the offset is 4 right and 16 down, about 166 degrees, which is past the end of the
    // fill.
    EXPECT_EQ(image.At(24, 56), kBlack) << "lower right, near six o'clock";
    EXPECT_EQ(image.At(10, 30), kBlack) << "upper left quarter";
    EXPECT_EQ(image.At(10, 50), kBlack) << "lower left quarter";
}

TEST_F(CanvasRender, TextInksInsideItsRectangle) {
    AssetDatabase assets({KURLOS_GENERATED_DIR});
    // Comes before the lookup of the default font and before rendering, both of which go through
    // the asset system.
    RegisterRenderAssets(assets);
    if (!assets.Exists(UIText::kDefaultFont)) GTEST_SKIP() << "the build has not generated its fonts yet";
    Canvas& canvas = MakeCanvas("Canvas");
    UIImage& area = Box(canvas.Owner(), 40, 300, 560, 300, {0, 0, 0, 0});  // pixels x 4..60, y 30..60
    auto& text = area.Owner().AddComponent<UIText>();
    area.SetEnabled(false);  // the text is the object's graphic
    text.Text = "Kurlos";
    // At ten units to the pixel the letters are 16 pixels in size, small enough for the 30 pixel
    // tall box.
    text.FontSize = 160;
    text.Color = {1, 1, 1, 1};
    const Image image = Render();
    int inside = 0, outside = 0;
    // Red is tested and not alpha, because the background is opaque everywhere. The minimum count
    // rules out a blank picture, and the other check allows no ink beyond the box.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y).r > 128) (x >= 4 && x < 60 && y >= 30 && y < 60 ? inside : outside)++;
    EXPECT_GT(inside, 30);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace eng::ui
