// A camera rig written as data: blends by name, virtual cameras with scene references.

#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/cameras/camera_brain.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/temp_dir.h"

namespace {

// Builds the rig from one JSON template, then checks it in two stages: the values read into the
// components, and one manual update that shows the scene references work.
TEST(CameraDataTest, ARigReadsFromATemplate) {
    testing_support::TempDir dir;
    eng::World world;
    eng::AssetDatabase database({dir.Path()});
    eng::LogCapture log;
    const auto json = eng::Json::parse(R"({
      "name": "Rig",
      "children": [
        {"name": "Main Camera", "components": [
          {"type": "Camera"},
          {"type": "CameraBrain", "DefaultBlend": {"Style": "Linear", "Duration": 2},
           "CustomBlends": [{"From": "*", "To": "Close", "Blend": {"Style": "Custom", "Curve": [[0, 0], [1, 1]]}}],
           "UpdateMode": "Manual"}]},
        {"name": "Head", "position": [0, 1.5, 0]},
        {"name": "Close", "components": [
          {"type": "VirtualCamera", "Priority": 30, "FieldOfView": 35, "LookAt": "Head",
           "Follow": "Head", "FollowOffset": [0, 0, 1]}]}
      ]})");
    eng::SceneObject* rig = database.InstantiateJson(json, "rig", world.ActiveScene());
    // The capture exists before the rig is built, so each message it holds after loading fails the
    // test, even if the rig itself came out usable.
    for (const auto& entry : log.Entries()) ADD_FAILURE() << entry.message;
    ASSERT_NE(rig, nullptr);

    auto* brain = rig->Find("Main Camera")->GetComponent<eng::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->DefaultBlend.Style, eng::BlendStyle::Linear);
    EXPECT_FLOAT_EQ(brain->DefaultBlend.Duration, 2.0f);
    ASSERT_EQ(brain->CustomBlends.size(), 1u);
    EXPECT_EQ(brain->CustomBlends[0].Blend.Style, eng::BlendStyle::Custom);
    EXPECT_EQ(brain->CustomBlends[0].Blend.Curve.size(), 2u);
    EXPECT_EQ(brain->UpdateMode, eng::BrainUpdateMode::Manual);

    auto* close = rig->Find("Close")->GetComponent<eng::VirtualCamera>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->Priority, 30);
    // The template gives only the name "Head", which must resolve to that object in this rig.
    EXPECT_EQ(close->LookAt.Get(), rig->Find("Head"));
    // With UpdateMode set to Manual, the test drives the brain itself instead of ticking the
    // world.
    brain->ManualUpdate(0.0f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), close);
    // Head at (0, 1.5, 0) plus FollowOffset (0, 0, 1) gives (0, 1.5, 1), reached at zero elapsed
    // time despite the two-second default blend.
    EXPECT_NEAR(glm::distance(brain->Owner().Position(), glm::vec3(0, 1.5f, 1)), 0.0f, 1e-5f);
}

}  // namespace
