#include <gtest/gtest.h>

#include "engine/render/readback.h"
#include "engine/render/render_texture.h"
#include "tests/engine/render/gl_fixture.h"

namespace eng {
namespace {

using test::GlTest;

TEST_F(GlTest, ClearedScreenReadsBackTheClearColour) {
    ClearTarget(nullptr, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    const Image image = ReadPixels(nullptr);
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 96);
    EXPECT_EQ(image.At(10, 10), glm::u8vec4(255, 0, 0, 255));
}

}  // namespace
}  // namespace eng
