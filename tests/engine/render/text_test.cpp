/*
 * Tests text and sprite drawing from the bottom up: decoding UTF-8, measuring with a font, then
 * drawing rectangles, slices and glyphs through a sprite batch. Decoding and measuring need no
 * graphics context. The drawing tests clear a small target to transparent, draw between Begin and
 * End, and read the pixels back, so alpha tells drawn from untouched. Tests that need the system
 * font are skipped where it is missing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/font.h"
#include "engine/render/readback.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_batch.h"
#include "tests/engine/render/gl_fixture.h"

namespace eng {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::shared_ptr<Font> LoadFont() {
    // Loaded on the first call and shared by later ones. A failed load is remembered too, so
    // callers get null each time and must check for it.
    static std::shared_ptr<Font> font = Font::LoadFile(kFontPath);
    return font;
}

struct Utf8Case {
    const char* name;
    const char* text;
    std::uint32_t first;
    // Where the read position stands afterwards, counted in bytes from the start of the text.
    std::size_t consumed;
};

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

// The position is passed by reference: the call reads at it and moves it past what was decoded.
TEST_P(Utf8, DecodesOneCharacter) {
    const std::string_view text = GetParam().text;
    std::size_t at = 0;
    EXPECT_EQ(NextCodepoint(text, at), GetParam().first);
    EXPECT_EQ(at, GetParam().consumed);
}

// As an example, C3 A9 gives 3 * 64 + 0x29 = 0xE9. Malformed input yields U+FFFD and moves on by a
// single byte, even when a longer sequence was announced: after the bad E2 the '(' is left for the
// next call. Advancing by at least one byte is what lets a loop over broken text come to an end.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8,
                         ::testing::Values(Utf8Case{"Ascii", "A", 'A', 1},
                                           Utf8Case{"TwoBytes", "\xC3\xA9", 0xE9, 2},
                                           Utf8Case{"ThreeBytes", "\xE2\x82\xAC", 0x20AC, 3},
                                           Utf8Case{"FourBytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
                                           Utf8Case{"TruncatedSequence", "\xC3", 0xFFFD, 1},
                                           Utf8Case{"StrayContinuationByte", "\x80x", 0xFFFD, 1},
                                           Utf8Case{"BadContinuationByte", "\xE2(", 0xFFFD, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = LoadFont();
        // Skipping in SetUp keeps the test body from running, so the tests below use the font
        // without a null check.
        if (!font) GTEST_SKIP() << kFontPath << " is not installed";
    }
    std::shared_ptr<Font> font;
};

// Width grows in proportion to size. For several lines the box is as wide as the widest line and
// one line height tall per line, while empty text measures zero in both directions.
TEST_F(FontTest, MeasuresLinesAndScalesWithSize) {
    EXPECT_GT(font->MeasureWidth("WWW", 20), font->MeasureWidth("iii", 20));
    EXPECT_EQ(font->Measure("", 20), glm::vec2(0));
    EXPECT_NEAR(font->MeasureWidth("Salon", 40), 2.0f * font->MeasureWidth("Salon", 20), 1e-3f);
    const glm::vec2 two = font->Measure("Kurlos\nhi", 20);
    EXPECT_FLOAT_EQ(two.x, font->MeasureWidth("Kurlos", 20));
    EXPECT_FLOAT_EQ(two.y, 2.0f * font->LineHeight(20));
    EXPECT_GT(font->Ascent(20), 0.0f);
    // Descent is signed: it lies below the baseline and is negative, so code that wants a height
    // has to subtract it from the ascent.
    EXPECT_LT(font->Descent(20), 0.0f);
}

// U+E000 is a private use character, which the font is expected to lack. The second string is the
// euro sign, outside ASCII, and must still get a real width.
TEST_F(FontTest, CharactersTheFontLacksMeasureAsQuestionMarks) {
    EXPECT_FLOAT_EQ(font->MeasureWidth("\xEE\x80\x80", 30), font->MeasureWidth("?", 30));  // U+E000
    EXPECT_GT(font->MeasureWidth("\xE2\x82\xAC", 30), 0.0f) << "baked on first use";
}

// Both failures return null and fill in the message. The same string serves twice, so the second
// call has to replace the old text and not append to it.
TEST(Font, RejectsFilesThatAreNotFonts) {
    std::string error;
    EXPECT_FALSE(Font::FromMemory({1, 2, 3, 4}, "junk.ttf", &error));
    EXPECT_EQ(error, "junk.ttf is not a TrueType font");
    EXPECT_FALSE(Font::LoadFile("/nonexistent.ttf", &error));
    EXPECT_EQ(error, "cannot open /nonexistent.ttf");
}

class SpriteTest : public test::GlTest {
protected:
    // Clears to zero alpha first, so a pixel with alpha 0 is one that nothing touched. The read
    // comes after End, when the batch is finished.
    Image Draw(const std::function<void(SpriteBatch&)>& draw) {
        ClearTarget(target.get(), glm::vec4(0.0f));
        batch.Begin(target.get());
        draw(batch);
        batch.End();
        return target->ReadBack();
    }
    std::shared_ptr<RenderTexture> target = RenderTexture::Create(40, 40);
    SpriteBatch batch;
};

// The rectangle is given as x, y, width, height, so it covers x 10..30 and y 0..10. The two empty
// samples lie just below it and to its left, which would fail if y ran upwards.
TEST_F(SpriteTest, RectanglesUseTopLeftCanvasCoordinates) {
    const Image image = Draw([](SpriteBatch& b) { b.Draw(nullptr, Rect{10, 0, 20, 10}, {1, 0, 0, 1}); });
    EXPECT_EQ(image.At(15, 5), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.At(15, 15).a, 0);
    EXPECT_EQ(image.At(5, 5).a, 0);
}

// Ten pixels make one canvas unit, so the rectangle from 2 to 4 fills pixels 20..40. Begin is
// called directly here because the Draw helper passes no canvas size.
TEST_F(SpriteTest, CanvasSizeScalesOntoTheTarget) {
    ClearTarget(target.get(), glm::vec4(0.0f));
    batch.Begin(target.get(), {4, 4});  // a 4x4 canvas over 40x40 pixels
    batch.Draw(nullptr, Rect{2, 2, 2, 2}, {0, 1, 0, 1});
    batch.End();
    const Image image = target->ReadBack();
    EXPECT_EQ(image.At(30, 30), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(image.At(15, 15).a, 0);
}

TEST_F(SpriteTest, ClipsLimitDrawingAndNest) {
    const Image image = Draw([](SpriteBatch& b) {
        b.PushClip(Rect{0, 0, 20, 40});
        b.PushClip(Rect{10, 0, 30, 20});  // intersection: x 10..20, y 0..20
        b.Draw(nullptr, Rect{0, 0, 40, 40}, {1, 1, 1, 1});
        b.PopClip();
        b.PopClip();
    });
    // The first sample is inside both clips. Of the other three, x 5 is cut by the inner clip, x
    // 25 by the outer one and y 30 by the inner one, so dropping either clip fails the test.
    EXPECT_EQ(image.At(15, 10).a, 255);
    EXPECT_EQ(image.At(5, 10).a, 0);
    EXPECT_EQ(image.At(25, 10).a, 0);
    EXPECT_EQ(image.At(15, 30).a, 0);
}

TEST_F(SpriteTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    Image picture(3, 3, glm::u8vec4(0, 0, 255, 255));
    picture.Set(0, 0, {255, 0, 0, 255});    // top-left corner
    picture.Set(2, 2, {0, 255, 0, 255});    // bottom-right corner
    picture.Set(1, 1, {255, 255, 0, 255});  // middle
    // Point filtering keeps neighbouring texels from mixing, which the exact colour comparisons
    // below depend on.
    auto texture = Texture::FromImage(picture, TextureSettings{TextureFilter::Point});
    const Image image = Draw([&](SpriteBatch& b) {
        b.DrawNineSlice(texture.get(), Rect{0, 0, 40, 40}, glm::vec4(1), 5.0f, glm::vec4(1));
    });
    EXPECT_EQ(image.At(2, 2), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.At(37, 37), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(image.At(20, 20), glm::u8vec4(255, 255, 0, 255));
    EXPECT_EQ(image.At(20, 2), glm::u8vec4(0, 0, 255, 255)) << "top edge";
}

TEST_F(SpriteTest, GreyscaleEffectDesaturates) {
    SpriteParams grey;
    grey.effect = SpriteEffect::Greyscale;
    grey.amount = 1.0f;
    const Image image = Draw([&](SpriteBatch& b) {
        b.Draw(nullptr, Rect{0, 0, 40, 40}, {1, 0, 0, 1}, {}, grey);
    });
    const glm::u8vec4 texel = image.At(20, 20);
    // Full red weighted by about 0.3 gives 255 * 0.3 = 76.5, hence the tolerance of one step.
    // Equal channels then show that no colour is left.
    EXPECT_NEAR(texel.r, 76, 1);
    EXPECT_EQ(texel.r, texel.g);
    EXPECT_EQ(texel.g, texel.b);
}

TEST_F(SpriteTest, TextInksInsideItsMeasuredBox) {
    auto font = LoadFont();
    if (!font) GTEST_SKIP() << kFontPath << " is not installed";
    // Filled in from inside the callback, which returns nothing itself, and compared afterwards
    // with the font's own measurement.
    float width = 0.0f;
    const Image image = Draw([&](SpriteBatch& b) {
        width = b.DrawText(*font, "HI", {4, 8}, 16, {1, 1, 1, 1});
    });
    EXPECT_FLOAT_EQ(width, font->MeasureWidth("HI", 16));
    int inside = 0, outside = 0;
    // The box gets one pixel of slack on every side for rounding and soft glyph edges.
    const int right = 4 + static_cast<int>(width) + 1;
    const int bottom = 8 + static_cast<int>(font->LineHeight(16)) + 1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const bool in = x >= 3 && x <= right && y >= 7 && y <= bottom;
            // The conditional picks which counter is incremented. Half-covered edge pixels at or
            // below 128 count for neither.
            if (image.At(x, y).a > 128) (in ? inside : outside)++;
        }
    }
    // Guards against an empty picture, which would pass the check on outside pixels.
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

// Without a context the usual Begin, Draw, End sequence must still be callable, and the count of
// draw calls stays at zero.
TEST(NullRenderer, SpriteBatchDrawsNothingWithoutAContext) {
    SpriteBatch batch;
    batch.Begin();
    batch.Draw(nullptr, Rect{0, 0, 1, 1}, glm::vec4(1));
    batch.End();
    EXPECT_EQ(batch.DrawCalls(), 0);
}

}  // namespace
}  // namespace eng
