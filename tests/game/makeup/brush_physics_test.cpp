/*
 * Drives BrushPhysics with a simulated finger: a press, a quick sideways swipe, then a release.
 * The swipe must push the target angle to its limit about z and leave x alone, and the bone must
 * follow to that angle. After the release both must return to level. The target is compared almost
 * exactly, the smoothed bone only within a tolerance.
 */
#include <gtest/gtest.h>

#include "game/makeup/brush_physics.h"
#include "tests/framework/interaction_tool/tool_fixture.h"

namespace kurlos::test {
namespace {

TEST_F(ToolTest, AFastSidewaysSwipeTiltsTheApplicatorToItsLimitAndReleaseLevelsIt) {
    InteractionTool& t = MakeTool();
    eng::SceneObject& applicator = world.CreateObject("Applicator");
    // Kept inactive until the fields are set, so that the component first becomes active with its
    // tool, bone and limits in place.
    applicator.SetActive(false);
    eng::SceneObject& bone = world.CreateObject("Bone", &applicator);
    auto& physics = applicator.AddComponent<BrushPhysics>();
    physics.InteractionTool = &t;
    physics.RotationBone = &bone;
    physics.RotationSpeed = 200.0f;  // degrees per metre: the swipe goes well past the limit
    physics.MaxRotation = glm::vec3(25.0f);
    physics.MinRotation = glm::vec3(-25.0f);
    physics.RotationSmoothTime = 0.05f;
    physics.RotationMaxSpeed = 1000.0f;
    applicator.SetActive(true);

    input.PointerDown(0, kOnTarget);
    Frames(6);
    ASSERT_TRUE(t.IsInteracting());
    for (int i = 1; i <= 6; ++i) {
        input.PointerMove(0, kOnTarget + glm::vec2(25.0f * i, 0.0f));
        Frame();
    }
    ASSERT_TRUE(t.IsInteracting());
    EXPECT_FLOAT_EQ(std::abs(physics.TargetAngle().z), 25.0f) << "held at the limit";
    EXPECT_FLOAT_EQ(physics.TargetAngle().x, 0.0f) << "no movement up or down";
    // The bone is smoothed towards the target, so it gets a few more frames to catch up.
    Frames(4);
    EXPECT_NEAR(std::abs(glm::degrees(glm::eulerAngles(bone.LocalRotation()).z)), 25.0f, 1.0f);

    // The same point as the last move, 25 * 6 = 150, so the release adds no movement of its own.
    input.PointerUp(0, kOnTarget + glm::vec2(150.0f, 0.0f));
    Frames(8);
    EXPECT_EQ(physics.TargetAngle(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::angle(bone.LocalRotation()), 0.0f, 0.02f) << "level again after release";
}

}  // namespace
}  // namespace kurlos::test
