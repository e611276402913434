/*
 * Paints strokes and fills on 32 by 32 render textures, then reads the texels back to check where
 * the paint landed and how opaque it is. The suites build on each other: a lone Brush on a canvas,
 * the same brush behind a stencil, a BrushTool driving two brushes, and a PaintTool that starts a
 * job through that BrushTool. Settings have to be in place before the paint call they are meant to
 * affect, and every result is judged from a ReadBack taken after it. Components that need
 * references are created on an inactive object, which is switched on once the references are set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "framework/scratch_and_paint/brush.h"
#include "framework/scratch_and_paint/brush_tool.h"
#include "framework/scratch_and_paint/paint_tool.h"
#include "tests/engine/render/gl_fixture.h"

namespace kurlos {
namespace {

// With 32 texels a side, one texel is 0.03125 wide in texture coordinates, which is the grain
// against which the radii and margins below are chosen.
constexpr int kSize = 32;

// The alpha of the texel at a canvas texture coordinate (read-backs come upright: row 0 is v = 1).
int AlphaAt(const eng::Image& image, glm::vec2 uv) {
    // The coordinate must stay below 1: on a 32 texel canvas 0.5 gives column 16, but 1.0 would
    // give column 32, one past the end.
    const int x = static_cast<int>(uv.x * image.width);
    // Image rows run down while v runs up, hence the flip: v = 0.2 gives 31 - 6 = row 25, near the
    // bottom.
    const int y = image.height - 1 - static_cast<int>(uv.y * image.height);
    return image.At(x, y).a;
}

// Here y counts up from v = 0, so row 0 is the bottom of the canvas. A caller that indexes an
// Image with the same y has to flip it first.
glm::vec2 TexelCentre(int x, int y) {
    return {(x + 0.5f) / kSize, (y + 0.5f) / kSize};
}

// A picture whose alpha is opaque where `inside` holds for the texel's texture coordinate.
template <class F>
std::shared_ptr<eng::Texture> Mask(int size, F inside) {
    eng::Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The image is filled from the top row down, so v is turned over here: in a picture of
            // 8, row 0 has v = 0.9375.
            const glm::vec2 uv((x + 0.5f) / size, 1.0f - (y + 0.5f) / size);
            image.Set(x, y, glm::u8vec4(255, 255, 255, inside(uv) ? 255 : 0));
        }
    // Point filtering keeps each texel's alpha at 0 or 255 when sampled, so a mask has a hard edge
    // and tests can compare exact values.
    return eng::Texture::FromImage(image, eng::TextureSettings{eng::TextureFilter::Point});
}

// One brush with its own canvas. The defaults are opaque red, radius 0.25 and full opacity in a
// single stroke, so a test changes only the settings it is about.
class PaintTest : public eng::test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so it has to be checked here
        // before any texture is created.
        if (IsSkipped()) return;
        eng::SceneObject& o = world.CreateObject("Brush");
        brush = &o.AddComponent<Brush>();
        canvas = eng::RenderTexture::Create(kSize, kSize, eng::DepthBuffer::None, eng::TextureFilter::Point);
        // The tests read unpainted texels as alpha 0, so the canvas has to start fully
        // transparent.
        eng::ClearTarget(canvas.get(), glm::vec4(0.0f));
        brush->SetCanvas(canvas);
        brush->SetPaint(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
        brush->SetPaintRadius(0.25f);
        brush->SetPaintStepOpacity(1.0f);
        brush->SetPaintMaxOpacity(1.0f);
    }

    eng::World world;
    Brush* brush = nullptr;
    std::shared_ptr<eng::RenderTexture> canvas;
};

TEST_F(PaintTest, ADotCoversExactlyItsRadius) {
    const glm::vec2 centre(0.5f, 0.5f);
    brush->Paint(centre, centre);
    const eng::Image out = canvas->ReadBack();
    int wrong = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = glm::distance(TexelCentre(x, y), centre);
            // The band left out is 0.02 on either side of the rim, less than one texel, so an
            // error in the radius of a full texel still shows.
            if (std::abs(d - 0.25f) < 0.02f) continue;  // the rim itself may go either way
            const bool painted = AlphaAt(out, TexelCentre(x, y)) == 255;
            if (painted != (d < 0.25f)) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(out.At(kSize / 2, kSize / 2), glm::u8vec4(255, 0, 0, 255));
}

// A stroke draws and copies back only around its segment; the rest of the canvas is untouched.
TEST_F(PaintTest, AStrokeLeavesTheCanvasBeyondItsRadiusAsItWas) {
    // An alpha of 0.5 is stored as 128. Opaque paint over it must reach 255, so both the untouched
    // and the painted texels can be told apart.
    brush->SetPaint(glm::vec4(0.0f, 0.0f, 1.0f, 0.5f));  // half opaque, so the stroke can add to it
    brush->PaintFull();
    const eng::Image before = canvas->ReadBack();
    // Another canvas of the same size painted in between: the borrowed texture now holds its paint.
    auto other = eng::RenderTexture::Create(kSize, kSize, eng::DepthBuffer::None, eng::TextureFilter::Point);
    brush->SetCanvas(other);
    brush->SetPaint(glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    brush->PaintFull();
    brush->SetCanvas(canvas);
    brush->SetPaint(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    brush->SetPaintRadius(0.1f);
    const glm::vec2 centre(0.3f, 0.3f);
    brush->Paint(centre, centre);
    const eng::Image out = canvas->ReadBack();
    int changed = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The stroke's radius is 0.1; the extra 0.02 leaves out texels at the rim.
            if (glm::distance(TexelCentre(x, y), centre) < 0.12f) continue;
            // TexelCentre counts rows from the bottom and At from the top, so the row is flipped
            // for both images.
            changed += out.At(x, kSize - 1 - y) != before.At(x, kSize - 1 - y);
        }
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(AlphaAt(before, centre), 128);
    EXPECT_EQ(AlphaAt(out, centre), 255);
}

TEST_F(PaintTest, AStrokeCoversTheSegmentBetweenItsEnds) {
    brush->SetPaintRadius(0.1f);
    brush->Paint({0.2f, 0.2f}, {0.8f, 0.2f});
    const eng::Image out = canvas->ReadBack();
    // The outer two points lie 0.05 beyond the segment's ends, within the radius of 0.1, so the
    // ends must be covered too. The points checked for 0 below are 0.2 above the line and 0.15
    // past its end.
    for (float u : {0.15f, 0.5f, 0.85f}) EXPECT_EQ(AlphaAt(out, {u, 0.2f}), 255) << u;
    EXPECT_EQ(AlphaAt(out, {0.5f, 0.4f}), 0);
    EXPECT_EQ(AlphaAt(out, {0.95f, 0.2f}), 0);
}

TEST_F(PaintTest, OpacityAccumulatesPerStrokeUpToTheCap) {
    brush->SetPaintStepOpacity(0.3f);
    brush->SetPaintMaxOpacity(0.5f);
    const glm::vec2 p(0.5f, 0.5f);
    // One step of 0.3 is 76.5 of 255. A second would go past the cap of 0.5, which is 127.5, so
    // the alpha stops there and the third stroke adds nothing.
    const int expected[] = {77, 128, 128};
    for (int stroke = 0; stroke < 3; ++stroke) {
        brush->Paint(p, p);
        EXPECT_NEAR(AlphaAt(canvas->ReadBack(), p), expected[stroke], 2) << "after stroke " << stroke + 1;
    }
}

TEST_F(PaintTest, AFillCoversTheWholeCanvasWhateverTheStrokesUse) {
    // A brush shape that is opaque only in its middle and a faint step: neither is the fill's.
    brush->SetBrush(Mask(8, [](glm::vec2 uv) { return glm::distance(uv, glm::vec2(0.5f)) < 0.2f; }));
    // A fill that took this step would leave an alpha of about 26, far from the 255 expected of
    // every texel.
    brush->SetPaintStepOpacity(0.1f);
    brush->SetPaintMaxOpacity(0.2f);
    brush->PaintFull();
    const eng::Image out = canvas->ReadBack();
    int unpainted = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) unpainted += out.At(x, y) != glm::u8vec4(255, 0, 0, 255);
    EXPECT_EQ(unpainted, 0);
}

// One row of the stencil test: which side of the mask lets paint through, and whether the paint
// comes from a fill or a stroke.
struct StencilCase {
    const char* name;
    bool inverse;
    bool fill;
};

class StencilTest : public PaintTest, public ::testing::WithParamInterface<StencilCase> {};

TEST_P(StencilTest, PaintLandsOnlyWhereTheStencilAllows) {
    const StencilCase c = GetParam();
    brush->SetStencil(Mask(kSize, [](glm::vec2 uv) { return uv.x < 0.5f; }), c.inverse);
    // The radius reaches past both sampled points, which are 0.2 from the middle, so only the
    // stencil can keep paint off one of them.
    brush->SetPaintRadius(0.6f);
    if (c.fill)
        brush->PaintFull();
    else
        brush->Paint({0.5f, 0.5f}, {0.5f, 0.5f});
    const eng::Image out = canvas->ReadBack();
    // The mask is opaque on the left half. Used plainly it lets paint through at u = 0.3 and
    // blocks it at 0.7; inverted, the two swap.
    EXPECT_EQ(AlphaAt(out, {0.3f, 0.5f}), c.inverse ? 0 : 255);
    EXPECT_EQ(AlphaAt(out, {0.7f, 0.5f}), c.inverse ? 255 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stencils, StencilTest,
    ::testing::Values(StencilCase{"Stroke", false, false}, StencilCase{"InverseStroke", true, false},
                      StencilCase{"Fill", false, true}, StencilCase{"InverseFill", true, true}),
    [](const ::testing::TestParamInfo<StencilCase>& info) { return std::string(info.param.name); });

// A canvas set with every brush but the erasers, on small textures.
class BrushToolTest : public eng::test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        eng::SceneObject& o = world.CreateObject("Canvas");
        // The object stays inactive until both brushes and the settings are assigned, so the tool
        // never becomes active half wired.
        o.SetActive(false);
        paint = &world.CreateObject("Paint", &o).AddComponent<Brush>();
        stencilPaint = &world.CreateObject("StencilPaint", &o).AddComponent<Brush>();
        tool = &o.AddComponent<BrushTool>();
        tool->PaintBrush = paint;
        tool->StencilPaintBrush = stencilPaint;
        tool->settings = std::make_shared<ScratchAndPaintSettings>();
        tool->settings->textureSize = kSize;
        o.SetActive(true);
        tool->SetPaintRadius(0.2f);
        tool->SetPaintStepOpacity(1.0f);
        tool->SetPaint(glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
        tool->SetStencilPaint(glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    }

    // Counts texels with any paint at all, however faint, so a result of 0 means a completely
    // empty canvas.
    static int PaintedTexels(const eng::Image& image) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) n += image.At(x, y).a > 0;
        return n;
    }

    eng::World world;
    BrushTool* tool = nullptr;
    Brush* paint = nullptr;
    Brush* stencilPaint = nullptr;
};

TEST_F(BrushToolTest, RestoringTheCheckpointBringsBackExactlyItsCanvasAndAnEmptyStencil) {
    tool->Paint({0.3f, 0.3f});
    tool->MakeCheckpoint();
    const eng::Image kept = tool->GetPaintTexture()->ReadBack();
    ASSERT_GT(PaintedTexels(kept), 0);
    // The half step and the stroke elsewhere make the canvas differ from the checkpoint both in
    // place and in opacity.
    tool->SetPaintStepOpacity(0.5f);
    tool->Paint({0.2f, 0.7f}, {0.8f, 0.7f});
    tool->Paint({0.3f, 0.3f});
    // Paint marks the stencil canvas as well. Without this check, the empty stencil expected after
    // the restore could pass on a canvas that was never painted.
    ASSERT_GT(PaintedTexels(tool->GetStencilTexture()->ReadBack()), 0);

    tool->RestoreCheckpoint();
    EXPECT_EQ(tool->GetPaintTexture()->ReadBack().pixels, kept.pixels);
    EXPECT_EQ(PaintedTexels(tool->GetStencilTexture()->ReadBack()), 0);

    // A reset goes further than a restore: the paint canvas ends up empty even though a checkpoint
    // was made.
    tool->ResetBrush();
    EXPECT_EQ(PaintedTexels(tool->GetPaintTexture()->ReadBack()), 0);
}

TEST_F(BrushToolTest, WithoutEraseBrushesErasingChangesNothing) {
    tool->PaintFull();
    const eng::Image before = tool->GetPaintTexture()->ReadBack();
    // The capture starts before the erase calls, since a missing erase brush must be passed over
    // silently as well as without effect.
    eng::LogCapture log;
    tool->Erase({0.5f, 0.5f});
    tool->EraseFull();
    tool->EraseStencilFull();
    EXPECT_EQ(tool->GetPaintTexture()->ReadBack().pixels, before.pixels);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(BrushToolTest, AnEraseBrushTakesPaintAwayWithinItsRadius) {
    eng::SceneObject& o = world.CreateObject("Erase");
    o.SetActive(false);
    Brush& eraser = o.AddComponent<Brush>();
    eraser.Erases = true;
    o.SetActive(true);
    eraser.SetCanvas(tool->GetPaintTexture());
    tool->EraseBrush = &eraser;
    // Radius and step are set again now that the eraser is assigned; the fixture's own calls came
    // before the tool had one.
    tool->SetPaintRadius(0.2f);
    tool->SetPaintStepOpacity(1.0f);
    tool->PaintFull();
    tool->Erase({0.5f, 0.5f});
    const eng::Image out = tool->GetPaintTexture()->ReadBack();
    EXPECT_EQ(AlphaAt(out, {0.5f, 0.5f}), 0);
    // This corner is about 0.57 from the middle, well outside the radius of 0.2, so the fill must
    // survive there.
    EXPECT_EQ(AlphaAt(out, {0.1f, 0.1f}), 255);
}

}  // namespace
}  // namespace kurlos

namespace kurlos {
namespace {

struct JobCase {
    const char* name;
    bool clean;
    bool requiresStencil;
};

class PaintJobTest : public BrushToolTest, public ::testing::WithParamInterface<JobCase> {};

// A job's settings decide whether it starts on a painted canvas and a painted stencil canvas.
TEST_P(PaintJobTest, AJobStartsItsCanvasesAsItsSettingsSay) {
    const JobCase c = GetParam();
    eng::SceneObject& o = world.CreateObject("PaintTool");
    o.SetActive(false);
    PaintTool& paintTool = o.AddComponent<PaintTool>();
    paintTool.BrushTool = tool;
    o.SetActive(true);

    PaintData job;
    job.Tool = std::make_shared<ToolData>();
    job.Tool->PaintSettings = std::make_shared<PaintToolSettings>();
    job.Tool->PaintSettings->PaintingClean = c.clean;
    job.Tool->PaintSettings->PaintingRequiresStencil = c.requiresStencil;
    // The design covers the right half; the stencil job paints the left half.
    job.PaintTexture = Mask(kSize, [](glm::vec2 uv) { return uv.x >= 0.5f; });
    job.StencilTexture = Mask(kSize, [](glm::vec2 uv) { return uv.x < 0.5f; });
    paintTool.SetPaintData(job);

    const eng::Image stencil = paintTool.GetStencilTexture()->ReadBack();
    EXPECT_EQ(AlphaAt(stencil, {0.75f, 0.5f}), 0) << "the stencil canvas starts empty";
    // Only a job that requires a stencil starts with this canvas painted, and then just where
    // StencilTexture is opaque, on the left.
    EXPECT_EQ(AlphaAt(stencil, {0.25f, 0.5f}), c.requiresStencil ? 255 : 0);
    const eng::Image canvas = paintTool.GetPaintTexture()->ReadBack();
    EXPECT_EQ(AlphaAt(canvas, {0.75f, 0.5f}), c.clean ? 255 : 0);
    EXPECT_EQ(AlphaAt(canvas, {0.25f, 0.5f}), 0) << "a clean fill keeps to the design";
}

INSTANTIATE_TEST_SUITE_P(Jobs, PaintJobTest,
                         ::testing::Values(JobCase{"Plain", false, false}, JobCase{"Clean", true, false},
                                           JobCase{"WithStencil", false, true}),
                         [](const ::testing::TestParamInfo<JobCase>& info) {
                             // The name becomes part of the test's name, so it has to be unique in
                             // the suite and hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kurlos
