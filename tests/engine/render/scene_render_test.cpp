/*
 * Renders whole worlds of scene objects through the renderer and checks pixels of the resulting
 * pictures. The tests put cameras, meshes and lights into the fixture's world, call RenderWorld
 * and read the target back, and a change to a component shows in the next frame. The renderer is
 * one instance shared by the tests, so the fixture resets it before and after each of them to keep
 * overlays and light group switches from carrying over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_instance.h"
#include "engine/render/readback.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_batch.h"
#include "tests/engine/render/gl_fixture.h"
#include "tests/engine/render/render_helpers.h"

namespace eng {
namespace {

// Returns the columns of one row that look red, from left to right, or an empty list. The limit on
// green keeps white and yellow pixels out.
std::vector<int> RedColumns(const Image& image, int row) {
    std::vector<int> columns;
    for (int x = 0; x < image.width; ++x) {
        if (image.At(x, row).r > 128 && image.At(x, row).g < 64) columns.push_back(x);
    }
    return columns;
}

class SceneRender : public test::GlTest {
protected:
    void SetUp() override {
        // The base set-up runs first so that its work is done before the renderer is reset.
        GlTest::SetUp();
        Renderer::Instance().Reset();
    }
    // The overlays one test adds refer to locals of its body, which are gone by now, so they must
    // not be run again.
    void TearDown() override { Renderer::Instance().Reset(); }

    // An orthographic camera 3 units in front of the origin looking back at it (-z), 2x2 units in view.
    Camera& AddCamera(const char* name, float depth) {
        SceneObject& object = world.CreateObject(name);
        object.SetPosition({0, 0, 3});
        // The position has to be set first, because the direction towards the origin depends on
        // it.
        object.LookAt({0, 0, 0});
        auto& camera = object.AddComponent<Camera>();
        camera.Orthographic = true;
        // This is half the height in view, so 2 units fill the 40 pixels of the target, at 20
        // pixels per unit.
        camera.OrthographicSize = 1.0f;
        camera.Depth = depth;
        camera.TargetTexture = target;
        return camera;
    }

    World world;
    // The target is made along with the fixture object, so before SetUp runs.
    std::shared_ptr<RenderTexture> target = RenderTexture::Create(40, 40, DepthBuffer::Depth24);
};

TEST_F(SceneRender, InstantiatedFigureFollowsItsBoneOnScreen) {
    AddCamera("camera", 0).BackgroundColor = glm::vec4(0, 0, 0, 1);
    SceneObject& figure = InstantiateModel(test::SkinnedFigure(), world.ActiveScene());

    ASSERT_EQ(Renderer::RenderWorld(world).cameras, 1);
    // With x = 0 at column 20, the left quad from -0.5 to -0.25 covers columns 10 to 14 and the
    // right one from 0.25 to 0.5 covers 25 to 29.
    EXPECT_EQ(RedColumns(target->ReadBack(), 20), (std::vector<int>{10, 11, 12, 13, 14, 25, 26, 27, 28, 29}));

    // The arm moves from 0.5 to 0.75, and 0.25 units are 5 pixels. Only the right quad is bound to
    // it, so the left one has to stay where it was.
    figure.Find("Figure/jt_root/jt_arm")->SetLocalPosition({0.75f, 0, 0});
    Renderer::RenderWorld(world);
    EXPECT_EQ(RedColumns(target->ReadBack(), 20), (std::vector<int>{10, 11, 12, 13, 14, 30, 31, 32, 33, 34}));

    figure.SetActive(false);
    Renderer::RenderWorld(world);
    // Switching off the root hides the body below it, while the camera still clears the target, so
    // the old picture is gone too.
    EXPECT_TRUE(RedColumns(target->ReadBack(), 20).empty());
}

TEST_F(SceneRender, CamerasRenderInDepthOrderAndDisabledOnesNot) {
    auto& background = AddCamera("background", 0);
    background.BackgroundColor = glm::vec4(0, 0, 1, 1);
    auto& front = AddCamera("front", 1);
    front.Clear = ClearMode::DepthOnly;
    auto& renderer = world.CreateObject("quad").AddComponent<MeshRenderer>();
    // The quad covers the left half, columns 0 to 19, so column 5 tests the quad and column 35
    // what lies behind it.
    renderer.SetMesh(test::Quad({-1, -1}, {0, 1}, 0, {255, 0, 0, 255}));
    renderer.SetSharedMaterials({Material::Create("Kurlos/Unlit")});
    renderer.Layer = 3;
    background.CullingMask = ~(1u << 3);  // the quad is only the front camera's

    EXPECT_EQ(Renderer::RenderWorld(world).cameras, 2);
    Image image = target->ReadBack();
    EXPECT_EQ(image.At(5, 20), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.At(35, 20), glm::u8vec4(0, 0, 255, 255));

    // Drawn first, the front camera's quad is wiped by the background's clear.
    front.Depth = -1;
    Renderer::RenderWorld(world);
    EXPECT_EQ(target->ReadBack().At(5, 20), glm::u8vec4(0, 0, 255, 255));

    background.SetEnabled(false);
    // The green fill takes the place of the disabled camera's clear, so a surviving green pixel
    // shows that the front camera left the colour alone.
    ClearTarget(target.get(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(Renderer::RenderWorld(world).cameras, 1);
    image = target->ReadBack();
    EXPECT_EQ(image.At(5, 20), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.At(35, 20), glm::u8vec4(0, 255, 0, 255)) << "depth-only clear keeps the colour";
}

TEST_F(SceneRender, DisabledCameraRendersOnceOnRequestIntoItsOwnTarget) {
    auto& snapshot = AddCamera("snapshot", 0);
    snapshot.SetEnabled(false);
    snapshot.BackgroundColor = glm::vec4(1, 1, 0, 1);
    auto photo = RenderTexture::Create(8, 8, DepthBuffer::Depth24);
    // Replaces the shared target that AddCamera set, so the snapshot ends up in a texture of its
    // own.
    snapshot.TargetTexture = photo;
    EXPECT_EQ(Renderer::RenderWorld(world).cameras, 0);
    EXPECT_EQ(photo->ReadBack().At(4, 4).a, 0) << "untouched by the frame";
    // An explicit call renders even though the camera is disabled. The world has no meshes, so the
    // picture is the background colour alone.
    snapshot.Render();
    EXPECT_EQ(photo->ReadBack().At(4, 4), glm::u8vec4(255, 255, 0, 255));
}

TEST_F(SceneRender, LightComponentShadesToonMaterialsAndItsGroupSwitch) {
    AddCamera("camera", 0);
    auto& renderer = world.CreateObject("quad").AddComponent<MeshRenderer>();
    renderer.SetMesh(test::Quad({-1, -1}, {1, 1}, 0, {255, 255, 255, 255}));
    auto toon = Material::Create("Kurlos/Toon");
    // With rim and highlight off, a fully lit white face shows ambient plus light colour: 0.25 +
    // 0.5 = 0.75.
    toon->SetFloat("_RimStrength", 0);
    toon->SetFloat("_HighlightStrength", 0);
    renderer.SetSharedMaterials({toon});
    SceneObject& lamp = world.CreateObject("lamp");
    // The lamp stands in the quad's own plane, which does no harm because the light has a
    // direction but no position.
    lamp.LookAt({0, 0, -1});  // shining into the quad's face
    auto& light = lamp.AddComponent<Light>();
    light.Group = "Gameplay";
    light.Color = glm::vec3(0.5f);
    light.Ambient = glm::vec3(0.25f);
    light.GroundAmbient = glm::vec3(0.25f);

    Renderer::RenderWorld(world);
    EXPECT_NEAR(target->ReadBack().At(20, 20).g, 0.75f * 255, 2);
    // This turns off the one group in the world, so the next frame falls back to the default
    // setup.
    Renderer::Instance().SetLightGroupEnabled("Gameplay", false);
    Renderer::RenderWorld(world);
    const LightSetup fallback = LightGroups::Default();
    // The sum can exceed 1, but the stored channel stops at 255, hence the cap.
    EXPECT_NEAR(target->ReadBack().At(20, 20).g, std::min(1.0f, fallback.ambient.g + fallback.color.g) * 255,
                3)
        << "the default light from above still lights the face";
}

TEST_F(SceneRender, OverlaysDrawAfterTheCamerasInTheirOrder) {
    AddCamera("camera", 0).BackgroundColor = glm::vec4(0, 0, 0, 1);
    std::vector<int> order;
    auto& r = Renderer::Instance();
    // The overlay with the higher number is added first, so the expected order can come only from
    // sorting by number.
    r.AddOverlay(10, [&] { order.push_back(10); });
    r.AddOverlay(-5, [&] {
        order.push_back(-5);
        SpriteBatch batch;
        batch.Begin(target.get());
        // With no texture the rectangle is filled with plain colour. It covers the top 20 of 40
        // rows, so row 5 turns white and row 35 keeps the camera's black.
        batch.Draw(nullptr, Rect{0, 0, 40, 20}, {1, 1, 1, 1});
        batch.End();
    });
    Renderer::RenderWorld(world);
    EXPECT_EQ(order, (std::vector<int>{-5, 10}));
    // White here also shows that the overlay ran after the camera, whose clear would have wiped
    // it.
    EXPECT_EQ(target->ReadBack().At(20, 5), glm::u8vec4(255));
    EXPECT_EQ(target->ReadBack().At(20, 35), glm::u8vec4(0, 0, 0, 255));
}

}  // namespace
}  // namespace eng
