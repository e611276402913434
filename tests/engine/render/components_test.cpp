/*
 * Tests scene components without drawing anything: per-renderer material copies, model instancing,
 * skin matrices, camera conversions, light selection and frames without a working renderer. Each
 * test builds objects in its own World, attaches components and compares the results with values
 * worked out by hand. The Renderer is a single instance shared by the process, so the fixture
 * resets it on both sides of every test.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_instance.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "tests/engine/render/render_helpers.h"

namespace eng {
namespace {

class SceneTest : public ::testing::Test {
protected:
    // Light groups switched off or overlays added by one test would otherwise reach the next.
    void SetUp() override { Renderer::Instance().Reset(); }
    void TearDown() override { Renderer::Instance().Reset(); }
    World world;
};

TEST_F(SceneTest, GetMaterialCopiesOnceAndLeavesTheSharedMaterialAlone) {
    auto authored = Material::Create("Kurlos/Toon", "Hair");
    auto& first = world.CreateObject("a").AddComponent<MeshRenderer>();
    auto& second = world.CreateObject("b").AddComponent<MeshRenderer>();
    // The same material fills both slots, which shows later that copying slot 0 leaves slot 1
    // alone.
    first.SetSharedMaterials({authored, authored});
    second.SetSharedMaterials({authored});

    auto mine = first.GetMaterial(0);
    ASSERT_TRUE(mine);
    EXPECT_NE(mine, authored);
    EXPECT_EQ(first.GetMaterial(0), mine) << "the copy is made once";
    mine->SetColor("_Color", glm::vec4(1, 0, 0, 1));
    // The authored material still reads as white, so the red went into the copy only.
    EXPECT_EQ(authored->GetColor("_Color"), glm::vec4(1.0f));
    EXPECT_EQ(first.SharedMaterial(1), authored) << "other slots stay shared until read";
    EXPECT_EQ(second.SharedMaterial(0), authored);
    // Only slots 0 and 1 exist; an index past the end gives null.
    EXPECT_EQ(first.GetMaterial(2), nullptr);

    // Handing a copy to another renderer: that renderer copies it again before changing it.
    second.SetMaterials({mine});
    // Ownership of a copy belongs to the renderer that made it. For second, mine is just another
    // shared material, so it makes its own copy, which starts with the red already set.
    auto theirs = second.GetMaterial(0);
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(theirs->GetColor("_Color"), glm::vec4(1, 0, 0, 1));
}

TEST_F(SceneTest, InstantiatedModelKeepsNamesPlacementAndBindsBonesToItsOwnObjects) {
    auto model = test::SkinnedFigure();
    SceneObject& root = InstantiateModel(model, world.ActiveScene());
    EXPECT_EQ(root.Name(), "figure");
    ASSERT_TRUE(root.GetComponent<ModelInstance>());
    EXPECT_EQ(root.GetComponent<ModelInstance>()->Model, model);

    SceneObject* arm = root.Find("Figure/jt_root/jt_arm");
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->LocalPosition(), glm::vec3(0.5f, 0, 0));
    SceneObject* body = root.Find("Figure/body");
    ASSERT_TRUE(body);
    auto* skinned = body->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(skinned);
    EXPECT_EQ(body->GetComponent<MeshRenderer>(), skinned) << "a skinned renderer is a mesh renderer";
    ASSERT_EQ(skinned->GetBones().size(), 2u);
    EXPECT_EQ(skinned->GetBones()[0].Get(), root.Find("Figure/jt_root"));
    // Bones must resolve to the objects of this instance, in the order the skin matrices use: 0 is
    // jt_root, 1 is jt_arm.
    EXPECT_EQ(skinned->GetBones()[1].Get(), arm);
    EXPECT_EQ(skinned->GetRootBone(), root.Find("Figure/jt_root"));
    EXPECT_EQ(skinned->SharedMaterial(0), model->materials[0]);

    // Two instances never share bones.
    SceneObject& other = InstantiateModel(model, world.ActiveScene());
    // Both hierarchies have the same names, so only comparing object addresses tells their bones
    // apart.
    EXPECT_NE(other.Find("Figure/body")->GetComponent<SkinnedMeshRenderer>()->GetBones()[1].Get(), arm);
}

TEST_F(SceneTest, SkinMatricesFollowTheBonesAndABrokenRigFallsBackToTheRootBone) {
    SceneObject& root = InstantiateModel(test::SkinnedFigure(), world.ActiveScene());
    root.SetLocalPosition({0, 2, 0});
    auto* skinned = root.Find("Figure/body")->GetComponent<SkinnedMeshRenderer>();
    std::vector<glm::mat4> skin;
    skinned->ComputeSkin(skin);
    ASSERT_EQ(skin.size(), 2u);
    // Column 3 of a glm matrix is the translation. The arm's rest offset of 0.5 is cancelled by
    // the inverse bind, which leaves only the root's move of 2 up.
    EXPECT_EQ(glm::vec3(skin[1][3]), glm::vec3(0, 2, 0)) << "rest pose: bone world times inverse bind";

    SceneObject* arm = root.Find("Figure/jt_root/jt_arm");
    arm->SetLocalPosition({0.75f, 0, 0});
    skinned->ComputeSkin(skin);
    // The arm moved from 0.5 to 0.75, and only the difference of 0.25 from the bind pose remains.
    EXPECT_EQ(glm::vec3(skin[1][3]), glm::vec3(0.25f, 2, 0));

    world.DestroyImmediate(*arm);
    skinned->ComputeSkin(skin);
    // The lost bone's slot takes the root bone's world matrix as it is, with no inverse bind
    // applied. The vector keeps its layout, so the vertices' bone indices stay valid.
    EXPECT_EQ(skin[1], root.Find("Figure/jt_root")->LocalToWorld());
}

TEST_F(SceneTest, CameraLooksAlongForwardAndConvertsBetweenScreenAndWorld) {
    SceneObject& object = world.CreateObject("camera");
    object.SetPosition({1, 2, 3});
    object.LookAt({1, 2, 10});  // forward is +z
    auto& camera = object.AddComponent<Camera>();
    // The target fixes the picture size at 200 by 100, which puts its centre at (100, 50).
    camera.TargetTexture = RenderTexture::Create(200, 100);  // sizes need no context

    const glm::vec3 ahead = camera.WorldToScreenPoint({1, 2, 8});
    EXPECT_NEAR(ahead.x, 100.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 50.0f, 1e-3f);
    // z is the distance along the view direction in world units: 8 - 3 = 5.
    EXPECT_NEAR(ahead.z, 5.0f, 1e-4f);
    const glm::vec3 up = camera.WorldToScreenPoint({1, 3, 8});
    EXPECT_LT(up.y, 50.0f) << "screen y counts down from the top";
    // Right-handed world: looking down +z, world +x is on the left of the picture.
    EXPECT_LT(camera.WorldToScreenPoint({2, 2, 8}).x, 100.0f);

    // Off-centre points at several depths, because the centre alone would hide a flipped axis or a
    // wrong scale.
    for (const glm::vec3 screen : {glm::vec3(100, 50, 5), glm::vec3(13, 87, 2.5f), glm::vec3(190, 4, 40)}) {
        const glm::vec3 world = camera.ScreenToWorldPoint(screen);
        const glm::vec3 back = camera.WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, screen.x, 1e-2f);
        EXPECT_NEAR(back.y, screen.y, 1e-2f);
        EXPECT_NEAR(back.z, screen.z, 1e-3f);
    }
    const CameraRay ray = camera.ScreenPointToRay({100, 50});
    EXPECT_NEAR(glm::dot(ray.direction, glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
    // The ray starts on the near plane and not at the camera, which stands at z = 3.
    EXPECT_NEAR(ray.origin.z, 3.0f + camera.NearClip, 1e-4f);
}

TEST_F(SceneTest, ActiveLightIsTheHighestPriorityInASwitchedOnGroup) {
    // The explicit Light& matters: without it the lambda would return a copy, and switching off
    // the owner later needs the real component.
    auto light = [&](const char* name, const char* group, int priority, float red) -> Light& {
        auto& l = world.CreateObject(name).AddComponent<Light>();
        l.Group = group;
        l.Priority = priority;
        l.Color = glm::vec3(red, 0, 0);
        return l;
    };
    auto& renderer = Renderer::Instance();
    // With no light in the world the defaults apply.
    EXPECT_EQ(renderer.ActiveLight(world).color, LightGroups::Default().color);
    light("key", "Gameplay", 0, 0.5f);
    Light& photo = light("photo", "Photo", 1, 0.9f);
    // Priority 1 beats 0, although the other light was created first.
    EXPECT_FLOAT_EQ(renderer.ActiveLight(world).color.r, 0.9f);
    renderer.SetLightGroupEnabled("Photo", false);
    EXPECT_FLOAT_EQ(renderer.ActiveLight(world).color.r, 0.5f);
    renderer.SetLightGroupEnabled("Photo", true);
    // Deactivating the object excludes its light just as switching off the group does.
    photo.Owner().SetActive(false);
    EXPECT_FLOAT_EQ(renderer.ActiveLight(world).color.r, 0.5f);
    light("fill", "Gameplay", 0, 0.25f);
    // photo is still inactive, so key and fill compete at priority 0 and the one created last
    // wins.
    EXPECT_FLOAT_EQ(renderer.ActiveLight(world).color.r, 0.25f) << "the later of equals";
}

TEST_F(SceneTest, NullRendererFramesDrawNothingAndFailNothing) {
    InstantiateModel(test::SkinnedFigure(), world.ActiveScene());
    auto& camera = world.CreateObject("camera").AddComponent<Camera>();
    bool overlayRan = false;
    const int token = Renderer::Instance().AddOverlay(0, [&] { overlayRan = true; });
    const FrameStats stats = Renderer::RenderWorld(world);
    // The world does contain a camera, as the last check confirms; it is not counted because
    // nothing was rendered.
    EXPECT_EQ(stats.cameras, 0);
    EXPECT_EQ(stats.drawCalls, 0);
    EXPECT_FALSE(overlayRan);
    // Rendering a camera directly must also be harmless in this state.
    camera.Render();
    // The overlay refers to a local of this test and the renderer outlives it, so it is removed
    // before that local goes.
    Renderer::Instance().RemoveOverlay(token);
    EXPECT_EQ(Renderer::Instance().Cameras(world).size(), 1u);
}

}  // namespace
}  // namespace eng
