/*
 * Checks that pictures keep their size, colours and row order on the way between CPU images,
 * textures, render textures and the screen. Row 0 of an image is its top row while read rectangles
 * count from the bottom, so the pictures used have rows or corners that differ. Further cases
 * measure the memory an upload takes, look at the texture binding it leaves behind, and run the
 * same calls without a GL context.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/passes.h"
#include "engine/render/readback.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/engine/render/render_helpers.h"
#include "tests/support/allocation_counter.h"

namespace eng {
namespace {

using test::GlTest;

const glm::u8vec4 kRed(255, 0, 0, 255);
const glm::u8vec4 kBlue(0, 0, 255, 255);

// Red above the middle, blue below it: any flip in the chain shows up as swapped rows.
void DrawRedOverBlue(const RenderTexture* target) {
    // Both quads go into one mesh and one draw, meeting at y = 0. The queue holds raw pointers, so
    // the mesh and the material have to stay alive until Render returns.
    auto mesh = test::Quad({-1, 0}, {1, 1}, -1, kRed);
    test::AppendQuad(*mesh, {-1, -1}, {1, 0}, -1, kBlue);
    auto material = Material::Create("Kurlos/Unlit");
    RenderQueue queue;
    queue.Add(DrawItem{mesh.get(), 0, material.get()});
    queue.Render(test::FlatCamera(target), LightGroups::Default());
}

TEST_F(GlTest, ClearedScreenReadsBackTheClearColour) {
    // A null target stands for the screen, here and in ReadPixels. The fixture's screen is 64 by
    // 96, so swapped sides would fail the size checks.
    ClearTarget(nullptr, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    const Image image = ReadPixels(nullptr);
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 96);
    EXPECT_EQ(image.At(10, 10), kRed);
}

TEST_F(GlTest, RenderedPicturesReadBackUprightFromScreenAndRenderTexture) {
    auto rt = RenderTexture::Create(32, 48, DepthBuffer::Depth24);
    for (const RenderTexture* target :
         {static_cast<const RenderTexture*>(nullptr), static_cast<const RenderTexture*>(rt.get())}) {
        SCOPED_TRACE(target ? "render texture" : "screen");
        DrawRedOverBlue(target);
        const Image image = ReadPixels(target);
        ASSERT_FALSE(image.Empty());
        EXPECT_EQ(image.At(image.width / 2, 0), kRed);
        EXPECT_EQ(image.At(image.width / 2, image.height - 1), kBlue);
    }
    // ReadBack must agree with ReadPixels on which row is the top. The texture still holds the
    // picture from the loop's second round.
    EXPECT_EQ(rt->ReadBack().At(5, 0), kRed);
}

TEST_F(GlTest, ReadRectanglesCountFromTheBottomLeft) {
    auto rt = RenderTexture::Create(16, 16);
    DrawRedOverBlue(rt.get());
    // The rectangle is x, y, width, height. With y = 0 at the bottom, its three rows lie in the
    // blue half.
    const Image bottom = ReadPixels(rt.get(), PixelRect{2, 0, 4, 3});
    ASSERT_EQ(bottom.width, 4);
    ASSERT_EQ(bottom.height, 3);
    EXPECT_EQ(bottom.At(0, 0), kBlue);
    const Image top = ReadPixels(rt.get(), PixelRect{0, 13, 16, 10});  // clipped to the 3 top rows
    EXPECT_EQ(top.height, 3);
    // Row 2 is the lowest of the clipped rows, 13 up from the bottom, and still red because the
    // red half starts at 8.
    EXPECT_EQ(top.At(0, 2), kRed);
}

TEST_F(GlTest, PicturesKeepTheirOrientationThroughUploadAndCopies) {
    // Unequal sides and two marked opposite corners make a flip or a swap of the axes change the
    // pixel buffer, which is compared whole.
    Image picture(3, 4, glm::u8vec4(0, 255, 0, 255));
    picture.Set(0, 0, kRed);   // top-left
    picture.Set(2, 3, kBlue);  // bottom-right
    auto texture = Texture::FromImage(picture, TextureSettings{TextureFilter::Point});
    EXPECT_EQ(texture->ReadBack().pixels, picture.pixels);

    auto rt = RenderTexture::Create(3, 4, DepthBuffer::None, TextureFilter::Point);
    // Source and target have the same size and both use point filtering, so the copy can be
    // expected to match exactly.
    ASSERT_TRUE(Blit(texture, rt.get()));
    EXPECT_EQ(rt->ReadBack().pixels, picture.pixels);
}

// Under a software driver the GPU's copy is in main memory too, so every extra CPU copy of a
// customer's big textures adds to the peak of a level set-up.
TEST_F(GlTest, APictureGivenAwayIsNotCopiedOnItsWayToTheGpu) {
    Image picture(512, 513, kRed);
    picture.Set(0, 0, kBlue);
    // The size has to be read before the picture is moved from below.
    const long size = static_cast<long>(picture.pixels.size());
    const long before = testing_support::BytesAllocatedSoFar();
    auto texture = Texture::FromImage(std::move(picture), TextureSettings{TextureFilter::Trilinear});
    // One more copy of the pixels would allocate at least the full size, so a limit of half leaves
    // room for small allocations but not for a copy.
    EXPECT_LT(testing_support::BytesAllocatedSoFar() - before, size / 2);
    const Image back = texture->ReadBack();
    EXPECT_EQ(back.At(0, 0), kBlue);
    EXPECT_EQ(back.At(0, 512), kRed);
}

TEST_F(GlTest, MakingOrChangingTexturesLeavesDrawBindingsAlone) {
    auto bound = Texture::FromImage(Image(2, 2, kRed));
    ASSERT_TRUE(bound->Bind(0));
    // A texture made (and uploaded) while a material's textures are being bound, as fallbacks are.
    auto made = Texture::FromImage(Image(2, 2, kBlue));
    // The new size rules out simply refilling the old storage. Asking for the handle afterwards
    // gives a delayed upload its chance to run before the binding is checked.
    made->SetImage(Image(4, 4, kBlue));
    (void)made->Handle();
    // The binding query reports on the active unit, so unit 0 has to be made active first.
    glActiveTexture(GL_TEXTURE0);
    GLint onUnit = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &onUnit);
    EXPECT_EQ(static_cast<GLuint>(onUnit), bound->Handle());
}

// Without the fixture there is no GL context. Creating, clearing and reading must still return,
// with an empty image as the result, and Blit reports false because nothing was drawn.
TEST(NullRenderer, ReadbackAndClearsWithoutAContextAreEmptyNoOps) {
    auto rt = RenderTexture::Create(8, 8);
    ClearTarget(rt.get(), glm::vec4(1.0f));
    EXPECT_TRUE(ReadPixels(rt.get()).Empty());
    EXPECT_TRUE(rt->ReadBack().Empty());
    Image picture(2, 2, kRed);
    auto texture = Texture::FromImage(picture);
    EXPECT_EQ(texture->ReadBack().pixels, picture.pixels) << "the CPU copy is kept until a context takes it";
    EXPECT_FALSE(Blit(texture, rt.get()));
}

}  // namespace
}  // namespace eng
