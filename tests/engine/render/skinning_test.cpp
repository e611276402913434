/*
 * Draws a mesh whose two quads follow different bones and reads the picture back to see which
 * columns turn red. The fixture builds the mesh and material once per test, and its Render helper
 * passes a set of bone matrices through a render queue into a small target. The tests compare
 * lists of columns from one row, so a block that moves, vanishes or smears changes the list.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/readback.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_texture.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/engine/render/render_helpers.h"

namespace eng {
namespace {

using test::GlTest;

// Columns of the image that hold red.
std::vector<int> RedColumns(const Image& image, int row) {
    // Filled from left to right, so the result is in ascending order and can be compared with a
    // literal list.
    std::vector<int> columns;
    for (int x = 0; x < image.width; ++x) {
        if (image.At(x, row).r > 128) columns.push_back(x);
    }
    return columns;
}

class Skinning : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip raised in the base SetUp returns from that function only, so this one has to stop
        // by itself before it makes graphics objects.
        if (IsSkipped()) return;
        // Left half bound to bone 0, right half to bone 1.
        test::AppendQuad(mesh, {-0.5f, -0.25f}, {-0.25f, 0.25f}, -1, {255, 0, 0, 255}, 0);
        test::AppendQuad(mesh, {0.25f, -0.25f}, {0.5f, 0.25f}, -1, {255, 0, 0, 255}, 1);
        material = Material::Create("Kurlos/Unlit");
    }

    // The bone matrices are indexed by the bone number given to each quad, so the list needs an
    // entry for bone 0 and for bone 1. A new queue per call keeps earlier items out of the
    // picture.
    Image Render(const std::vector<glm::mat4>& bones) {
        RenderQueue queue;
        DrawItem item{&mesh, 0, material.get()};
        item.skin = bones;
        queue.Add(item);
        queue.Render(test::FlatCamera(target.get()), LightGroups::Default());
        return target->ReadBack();
    }

    Mesh mesh{"skinned"};
    std::shared_ptr<Material> material;
    std::shared_ptr<RenderTexture> target = RenderTexture::Create(40, 40);
};

TEST_F(Skinning, MovingABoneMovesOnlyItsVerticesOnScreen) {
    const std::vector<glm::mat4> rest = {glm::mat4(1.0f), glm::mat4(1.0f)};
    const auto before = RedColumns(Render(rest), 20);
    // x in [-0.5, -0.25] and [0.25, 0.5] over 40 pixels: columns 10..14 and 25..29.
    ASSERT_EQ(before, (std::vector<int>{10, 11, 12, 13, 14, 25, 26, 27, 28, 29}));

    // Two units span 40 pixels, so a shift of 0.25 is 5 columns: 25..29 become 30..34, while the
    // block on bone 0 stays put.
    const std::vector<glm::mat4> moved = {glm::mat4(1.0f),
                                          glm::translate(glm::mat4(1.0f), glm::vec3(0.25f, 0, 0))};
    const auto after = RedColumns(Render(moved), 20);
    EXPECT_EQ(after, (std::vector<int>{10, 11, 12, 13, 14, 30, 31, 32, 33, 34}));
}

TEST_F(Skinning, RotatedBoneRotatesItsVertices) {
    // A half turn about z maps the right block onto the left one: only the left columns stay red.
    const std::vector<glm::mat4> bones = {
        glm::mat4(1.0f), glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), glm::vec3(0, 0, 1))};
    // The turn sends x 0.25..0.5 to -0.5..-0.25. The block is symmetric in y, so row 20 still
    // crosses it after the turn.
    EXPECT_EQ(RedColumns(Render(bones), 20), (std::vector<int>{10, 11, 12, 13, 14}));
}

}  // namespace
}  // namespace eng
