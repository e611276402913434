/*
 * Paints with the real brush on small GL textures and reads texels back to check what the tool
 * lays over the skin. A test selects a layer, gives it a paint and strokes it; the stroke lands in
 * that layer's own texture, so Composite has to run before the tool's texture shows it. Coverage
 * is measured on the layer's texture and needs no composite. The current layer carries over
 * between calls, so the last SetLayer decides what a reset clears.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_texture.h"
#include "framework/scratch_and_paint/brush.h"
#include "game/makeup/makeup_coverage.h"
#include "game/makeup/makeup_tool.h"
#include "tests/engine/render/gl_fixture.h"

namespace kurlos {
namespace {

constexpr int kSize = 16;
const glm::u8vec4 kSkin(200, 160, 140, 255);

std::shared_ptr<MakeupObject> Makeup(glm::vec4 color) {
    auto makeup = std::make_shared<MakeupObject>();
    makeup->Color = color;
    return makeup;
}

// The texel at a texture coordinate (read-backs come upright: row 0 is v = 1).
glm::u8vec4 At(const eng::Image& image, glm::vec2 uv) {
    // Both axes truncate to a texel and v is flipped. With 16 texels, (0.3, 0.7) gives column 4
    // and row 15 - 11 = 4, and (0.5, 0.2) gives column 8 and row 15 - 3 = 12. A coordinate of
    // exactly 1 would fall outside the image.
    return image.At(static_cast<int>(uv.x * image.width),
                    image.height - 1 - static_cast<int>(uv.y * image.height));
}

// The tool with a lipstick and an eyeshadow layer on 16-texel textures, over a plain skin.
class MakeupToolTest : public eng::test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it is checked here
        // before anything touches GL.
        if (IsSkipped()) return;
        eng::SceneObject& o = world.CreateObject("Makeup");
        o.SetActive(false);
        auto layerSettings = std::make_shared<MakeupLayerSettings>();
        layerSettings->textureSize = kSize;
        layerSettings->radius = 0.15f;
        for (MakeupLayerType type : {MakeupLayerType::EYESHADOW, MakeupLayerType::LIPSTICK}) {
            eng::SceneObject& child = world.CreateObject("Layer", &o);
            auto& layer = child.AddComponent<MakeupLayer>();
            layer.Settings = layerSettings;
            layer.Brush = &child.AddComponent<Brush>();
            layers.push_back(&layer);
            entries.push_back(MakeupLayerEntry{type, &layer});
        }
        tool = &o.AddComponent<MakeupTool>();
        tool->Layers = entries;
        tool->Settings = std::make_shared<MakeupToolSettings>();
        tool->Settings->textureSize = kSize;
        o.SetActive(true);
        eng::Image skinImage(kSize, kSize, kSkin);
        skin = eng::Texture::FromImage(skinImage);
        tool->SetSkinTexture(skin);
    }

    void PaintOn(MakeupLayerType type, glm::vec4 color, glm::vec2 uv) {
        tool->SetLayer(type);
        tool->SetPaint(Makeup(color));
        tool->Layer(type)->Paint(uv);
    }

    eng::World world;
    MakeupTool* tool = nullptr;
    std::vector<MakeupLayer*> layers;
    std::vector<MakeupLayerEntry> entries;
    std::shared_ptr<eng::Texture> skin;
};

// The spots are about 0.54 apart, more than two brush radii (0.30), so a dot on one cannot touch
// the other. The tests' (0.9, 0.9) is over 0.6 from both and shows bare skin.
const glm::vec2 kLids(0.3f, 0.7f);
const glm::vec2 kLips(0.5f, 0.2f);

TEST_F(MakeupToolTest, LayersStayApartAndResettingOneLeavesTheOthers) {
    PaintOn(MakeupLayerType::EYESHADOW, {0, 0, 1, 1}, kLids);
    PaintOn(MakeupLayerType::LIPSTICK, {1, 0, 0, 1}, kLips);
    // Switching away and back without painting must leave the paint of both layers alone. It also
    // ends on the lipstick, the layer that ResetLayer clears below.
    tool->SetLayer(MakeupLayerType::EYESHADOW);
    tool->SetLayer(MakeupLayerType::LIPSTICK);
    tool->Composite();
    eng::Image face = tool->GetPaintTexture()->ReadBack();
    EXPECT_EQ(At(face, kLids), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(At(face, kLips), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(At(face, {0.9f, 0.9f}), kSkin);

    tool->ResetLayer();
    EXPECT_FALSE(tool->HasPaintCurrentLayer());
    EXPECT_TRUE(tool->HasAnyPaint());
    tool->Composite();
    face = tool->GetPaintTexture()->ReadBack();
    EXPECT_EQ(At(face, kLids), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(At(face, kLips), kSkin);
    EXPECT_EQ(At(tool->Layer(MakeupLayerType::LIPSTICK)->GetPaintTexture()->ReadBack(), kLips).a, 0);
}

// The composite is redrawn only where a layer changed: what an earlier composite laid down stays.
TEST_F(MakeupToolTest, CompositingAfterEveryStrokeKeepsTheEarlierStrokes) {
    PaintOn(MakeupLayerType::EYESHADOW, {0, 0, 1, 1}, kLids);
    tool->Composite();
    PaintOn(MakeupLayerType::LIPSTICK, {1, 0, 0, 1}, kLips);
    tool->Composite();
    const eng::Image face = tool->GetPaintTexture()->ReadBack();
    EXPECT_EQ(At(face, kLids), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(At(face, kLips), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(At(face, {0.9f, 0.9f}), kSkin);
}

// Coverage is the painted share of where the item may go (its alpha), read back from the layer.
TEST_F(MakeupToolTest, CoverageIsThePaintedShareOfTheItemsShape) {
    eng::Image half(kSize, kSize);
    // Only the left 8 of 16 columns are opaque, so the item's shape is half the canvas and full
    // coverage means painting that half.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) half.Set(x, y, glm::u8vec4(255, 255, 255, x < kSize / 2 ? 255 : 0));
    auto lipstick = Makeup({1, 0, 0, 1});
    lipstick->Texture = eng::Texture::FromImage(half);
    tool->SetLayer(MakeupLayerType::LIPSTICK);
    tool->SetPaint(lipstick);
    MakeupLayer& layer = *tool->Layer(MakeupLayerType::LIPSTICK);
    EXPECT_FLOAT_EQ(StencilCoverage(*layer.GetPaintTexture(), lipstick->Texture), 0.0f);
    // The dot spans u from 0.10 to 0.40, wholly inside the opaque half, so none of it is lost at
    // the edge. Its radius is only 2.4 texels, hence the wide bounds below.
    layer.Paint({0.25f, 0.5f});
    const float dot = StencilCoverage(*layer.GetPaintTexture(), lipstick->Texture);
    EXPECT_GT(dot, 0.08f);
    EXPECT_LT(dot, 0.25f);  // a dot of radius 0.15 over half the canvas: about 0.14
    layer.Brush->PaintFull();
    EXPECT_NEAR(StencilCoverage(*layer.GetPaintTexture(), lipstick->Texture), 1.0f, 0.01f);
}

// The tool must recognise its own composite and go on using the bare skin it was given first.
// Taken as a new skin, the composite would carry the old red along under the later strokes.
TEST_F(MakeupToolTest, AFaceAlreadyWearingTheCompositeKeepsItsBareSkin) {
    eng::LogCapture log;
    PaintOn(MakeupLayerType::LIPSTICK, {1, 0, 0, 1}, kLips);
    tool->Composite();
    // Makeup entered again on the same customer: her face's texture is the composite now.
    tool->SetSkinTexture(tool->GetPaintTexture());
    PaintOn(MakeupLayerType::EYESHADOW, {0, 0, 1, 1}, kLids);
    tool->Composite();
    const eng::Image face = tool->GetPaintTexture()->ReadBack();
    EXPECT_EQ(At(face, kLids), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(At(face, kLips), kSkin) << "the old lipstick went with the reset";
    EXPECT_EQ(At(face, {0.9f, 0.9f}), kSkin);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(MakeupToolTest, TheStickerHintShowsTheItemWhereNothingIsPaintedYet) {
    // Opaque everywhere, so the item may go on any texel and only paint can make a hole in the
    // hint.
    eng::Image shape(kSize, kSize, glm::u8vec4(255, 255, 255, 255));
    auto sticker = Makeup({1, 1, 0, 1});
    sticker->Texture = eng::Texture::FromImage(shape);
    tool->SetLayer(MakeupLayerType::LIPSTICK);
    tool->SetPaint(sticker);
    tool->SetTelegraph(true);  // the hint is kept up to date while it pulses
    tool->Layer(MakeupLayerType::LIPSTICK)->Paint(kLips);
    tool->Composite();
    const eng::Image hint = tool->GetTelegraphTexture()->ReadBack();
    EXPECT_EQ(At(hint, kLips).a, 0);
    EXPECT_EQ(At(hint, kLids).a, 255);
}

}  // namespace
}  // namespace kurlos
