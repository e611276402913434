/*
 * Runs shader passes into small render textures, compares the texels read back with values worked
 * out by hand, and then checks how temporary render textures are pooled. The usual path is a
 * shader parsed from text, a material made from it, a draw or blit into a target, and a read back
 * to the CPU. Point filtering is set where neighbouring texels must not mix. The pool case runs
 * without the GL fixture and clears the pool before and after itself, because that state is shared
 * by the whole process.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/passes.h"
#include "engine/render/render_texture.h"
#include "engine/render/render_texture_pool.h"
#include "engine/render/texture.h"
#include "tests/engine/render/gl_fixture.h"

namespace eng {
namespace {

using test::GlTest;

// A 2x2 picture: texels named by position so any swap of rows or columns shows.
Image Checker(glm::u8vec4 topLeft, glm::u8vec4 topRight, glm::u8vec4 bottomLeft, glm::u8vec4 bottomRight) {
    Image image(2, 2);
    image.Set(0, 0, topLeft);
    image.Set(1, 0, topRight);
    image.Set(0, 1, bottomLeft);
    image.Set(1, 1, bottomRight);
    return image;
}

std::shared_ptr<Texture> PointTexture(const Image& image) {
    return Texture::FromImage(image, TextureSettings{TextureFilter::Point});
}

// The property line gives _Weight its starting value of 0.5, which the first draw below relies on
// without setting it. The text declares v_uv itself but not o_color, so the engine has to supply
// that output.
constexpr const char* kCombine = R"(
#pragma kurlos property _Weight float 0.5
#pragma kurlos fragment
in vec2 v_uv;
uniform sampler2D _A;
uniform sampler2D _B;
uniform float _Weight;
void main() {
    // Picture A scaled by the weight plus B times A's alpha: both inputs and the property matter.
    vec4 a = texture(_A, v_uv);
    vec4 b = texture(_B, v_uv);
    o_color = vec4(a.rgb * _Weight + b.rgb * a.a, 1.0);
}
)";

TEST_F(GlTest, PassCombiningTwoTexturesWritesTheExpectedTexels) {
    std::string error;
    auto shader = Shader::Parse(kCombine, "combine", &error);
    ASSERT_TRUE(shader) << error;
    auto material = Material::Create(shader);
    // Both colours are the same apart from alpha, so a difference between the left and right
    // columns of the result can come only from B being scaled by A's alpha.
    const glm::u8vec4 opaque(200, 100, 0, 255), clear(200, 100, 0, 0);
    material->SetTexture("_A", PointTexture(Checker(opaque, clear, opaque, clear)));
    material->SetTexture(
        "_B", PointTexture(Checker({0, 0, 50, 255}, {0, 0, 50, 255}, {0, 40, 0, 255}, {0, 40, 0, 255})));
    auto target = RenderTexture::Create(2, 2, DepthBuffer::None, TextureFilter::Point);

    ASSERT_TRUE(DrawFullScreen(*material, target.get()));
    const Image out = target->ReadBack();
    EXPECT_EQ(out.At(0, 0), glm::u8vec4(100, 50, 50, 255));  // half of A plus B
    EXPECT_EQ(out.At(1, 0), glm::u8vec4(100, 50, 0, 255));   // A is clear here: no B
    // Green is 100 * 0.5 from A plus 40 from B's lower row, which makes 90. Had B been flipped,
    // this texel would show 50 blue instead.
    EXPECT_EQ(out.At(0, 1), glm::u8vec4(100, 90, 0, 255));
    EXPECT_EQ(out.At(1, 1), glm::u8vec4(100, 50, 0, 255));

    // A value changed after a draw must reach the next draw. With weight 0, A's colour drops out
    // and B's (0, 0, 50) is left.
    material->SetFloat("_Weight", 0.0f);
    ASSERT_TRUE(DrawFullScreen(*material, target.get()));
    EXPECT_EQ(target->ReadBack().At(0, 0), glm::u8vec4(0, 0, 50, 255));
}

TEST_F(GlTest, TexelSizeFollowsTheBoundTexture) {
    auto shader = Shader::Parse(R"(
#pragma kurlos fragment
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
void main() { o_color = vec4(_MainTex_TexelSize.z / 255.0, _MainTex_TexelSize.w / 255.0, 0.0, 1.0); }
)",
                                "texel size");
    ASSERT_TRUE(shader);
    auto material = Material::Create(shader);
    // The sides differ so that swapped width and height would show. The shader divides them by
    // 255, so the 8-bit channels read back as the plain sizes 17 and 5.
    auto source = Texture::FromImage(Image(17, 5));
    auto target = RenderTexture::Create(1, 1);
    // The material is given no texture here: Blit has to bind the source as _MainTex and fill in
    // the matching _MainTex_TexelSize.
    ASSERT_TRUE(Blit(source, target.get(), material.get()));
    EXPECT_EQ(target->ReadBack().At(0, 0), glm::u8vec4(17, 5, 0, 255));
}

TEST_F(GlTest, AlphaBlendedPassLaysPaintOverTheCanvas) {
    auto shader = Shader::Parse(R"(
#pragma kurlos blend alpha
#pragma kurlos property _PaintColor color 1 0 0 0.5
#pragma kurlos fragment
uniform vec4 _PaintColor;
void main() { o_color = _PaintColor; }
)",
                                "paint");
    ASSERT_TRUE(shader);
    auto target = RenderTexture::Create(4, 4);
    ClearTarget(target.get(), glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    ASSERT_TRUE(DrawFullScreen(*Material::Create(shader), target.get()));
    const glm::u8vec4 texel = target->ReadBack().At(1, 1);
    // Half of 255 is 127.5, which a driver may round either way, hence the tolerance of one.
    EXPECT_NEAR(texel.r, 128, 1);
    EXPECT_EQ(texel.g, 0);
    EXPECT_NEAR(texel.b, 127, 1);
    // Full alpha fits 0.5 + 1 * (1 - 0.5) = 1. If the paint's alpha were also weighted by itself,
    // 0.25 + 0.5 would leave about 191 and a see-through canvas.
    EXPECT_EQ(texel.a, 255);
}

TEST_F(GlTest, BlitRefusesToReadAndWriteTheSameTexture) {
    auto target = RenderTexture::Create(4, 4);
    // The capture has to exist before the call whose message it is to hold.
    LogCapture log;
    EXPECT_FALSE(Blit(target, target.get()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Blit cannot read and write the same render texture"));
}

TEST(RenderTexturePool, ReleasedTexturesAreReusedForTheSameKindOnly) {
    // Textures left in the pool by earlier tests would upset the counts below.
    RenderTexturePool::Clear();
    RenderTexture* first = nullptr;
    {
        TemporaryRenderTexture temp(64, 32, DepthBuffer::Depth24);
        // The address is kept for comparison only. Once the scope ends the texture belongs to the
        // pool again, so it must not be used through this pointer.
        first = &*temp;
    }
    EXPECT_EQ(RenderTexturePool::FreeCount(), 1);
    {
        TemporaryRenderTexture other(64, 32);  // no depth: a different kind
        EXPECT_NE(&*other, first);
        TemporaryRenderTexture same(64, 32, DepthBuffer::Depth24);
        EXPECT_EQ(&*same, first);
    }
    // The free depth texture was taken by the second request and a new one was made for the
    // request without depth. Both were held at once, so both come back and two are free.
    EXPECT_EQ(RenderTexturePool::FreeCount(), 2);
    RenderTexturePool::Clear();
}

TEST_F(GlTest, TrilinearPicturesShrinkToTheMeanOfTheirTexels) {
    // A bright middle in a dark ring: a sample at the centre of the full-size picture is bright, the
    // mean of all sixteen texels (what the smallest level holds) a quarter of it.
    Image picture(4, 4, glm::u8vec4(0, 0, 0, 255));
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x) picture.Set(x, y, glm::u8vec4(240, 120, 40, 255));
    auto source = Texture::FromImage(picture, TextureSettings{TextureFilter::Trilinear});
    auto target = RenderTexture::Create(1, 1, DepthBuffer::None, TextureFilter::Point);
    // Shrinking 4x4 to a single texel makes the sampler pick the smallest level, so this fails if
    // the levels below the full-size picture were not built.
    ASSERT_TRUE(Blit(source, target.get()));
    const glm::u8vec4 texel = target->ReadBack().At(0, 0);
    // Four of sixteen texels are bright: 240 * 4 / 16 = 60, and likewise 30 and 10 for the other
    // channels.
    EXPECT_NEAR(texel.r, 60, 2);
    EXPECT_NEAR(texel.g, 30, 2);
    EXPECT_NEAR(texel.b, 10, 2);
}

}  // namespace
}  // namespace eng
