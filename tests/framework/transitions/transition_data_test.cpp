// Transitions are authored inside a phase in the scene file; the services they use create
// themselves at start-up.

#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/levels/wait_phase.h"
#include "framework/transitions/camera_blend_transition.h"
#include "framework/transitions/flash_effect_transition.h"
#include "framework/transitions/virtual_camera_transition.h"
#include "framework/transitions/zoomable_transition.h"
#include "tests/support/temp_dir.h"
#include "toolkit/core/startup_services.h"

namespace {

TEST(TransitionData, EveryKindIsReadFromAPhaseInTheScene) {
    testing_support::TempDir content;
    content.Write("cameras/front.json", R"({"type": "ResourceableAddressAsset"})");
    // Each transition's "type" picks the class to create, and its other keys fill that object's
    // fields. "To" names another object in the scene, while "CameraAddress" is a path to an asset
    // file.
    content.Write("scenes/phase.json", R"({"objects": [
      {"name": "Side", "components": [{"type": "VirtualCamera"}]},
      {"name": "Phase", "components": [{"type": "WaitPhase", "TransitionDriver": {
        "ExecuteSequential": true,
        "Transitions": [
          {"type": "VirtualCameraTransition", "Camera": {"CameraAddress": "cameras/front.json"}},
          {"type": "CameraBlendTransition", "Blends": [
            {"To": "Side", "Blend": {"Style": "Linear", "Duration": 0.4}}]},
          {"type": "FlashEffectTransition", "OverrideDefaults": true,
           "Settings": {"inDuration": 0.1, "stayDuration": 0.0, "outDuration": 0.5, "color": "#ff0000"}},
          {"type": "ZoomableTransition", "HasCustomZoom": true, "Duration": 0.7,
           "ZoomData": {"Position": [1, 2, 3], "Rotation": [10, 20, 0], "FieldOfView": 30}}
        ]}}]}
    ]})");
    eng::AssetDatabase db({content.Path()});
    eng::World world;
    // Capturing starts before the load, so anything the reader logs about a type, key or reference
    // makes the test fail.
    eng::LogCapture log;
    ASSERT_TRUE(db.LoadScene("scenes/phase.json", world.ActiveScene()));
    // The streamed message is only evaluated when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    auto* phase = world.FindObjectOfType<kurlos::WaitPhase>(true);
    ASSERT_TRUE(phase);
    const auto& driver = phase->TransitionDriver;
    EXPECT_TRUE(driver.ExecuteSequential);
    // Has to stop the test on a mismatch, because the lines below index entries 0 to 3.
    ASSERT_EQ(driver.Transitions.size(), 4u);

    // The list keeps the order of the file. The cast gives null for any other class, which the
    // assertion catches before the pointer is used.
    auto* camera = dynamic_cast<kurlos::VirtualCameraTransition*>(driver.Transitions[0].get());
    ASSERT_TRUE(camera);
    // Compares pointers: loading the same path again must give the very asset that the transition
    // refers to, not an equal copy.
    EXPECT_EQ(camera->Camera.CameraAddress, db.Load<kurlos::ResourceableAddressAsset>("cameras/front.json"));

    auto* blend = dynamic_cast<kurlos::CameraBlendTransition*>(driver.Transitions[1].get());
    ASSERT_TRUE(blend);
    ASSERT_EQ(blend->Blends.size(), 1u);
    // The scene gives an object's name, and the reference must resolve to the VirtualCamera
    // component on that object.
    EXPECT_EQ(blend->Blends[0].To.Get(),
              world.ActiveScene().Find("Side")->GetComponent<eng::VirtualCamera>());
    EXPECT_EQ(blend->Blends[0].Blend.Style, eng::BlendStyle::Linear);
    EXPECT_FLOAT_EQ(blend->Blends[0].Blend.Duration, 0.4f);

    auto* flash = dynamic_cast<kurlos::FlashEffectTransition*>(driver.Transitions[2].get());
    // Settings is checked along with the cast because the lines below read through it.
    ASSERT_TRUE(flash && flash->Settings);
    EXPECT_TRUE(flash->OverrideDefaults);
    EXPECT_FLOAT_EQ(flash->Settings->outDuration, 0.5f);
    // "#ff0000" has no alpha digits, so alpha comes out as 1; ff is 255 / 255 = 1 for red.
    EXPECT_EQ(flash->Settings->color, glm::vec4(1, 0, 0, 1));

    auto* zoom = dynamic_cast<kurlos::ZoomableTransition*>(driver.Transitions[3].get());
    ASSERT_TRUE(zoom);
    EXPECT_TRUE(zoom->HasCustomZoom);
    EXPECT_FLOAT_EQ(zoom->Duration, 0.7f);
    EXPECT_EQ(zoom->ZoomData.Position, glm::vec3(1, 2, 3));
    // The three angles must arrive exactly as written in the file, with no conversion on the way.
    EXPECT_EQ(zoom->ZoomData.Rotation, glm::vec3(10, 20, 0));
    EXPECT_FLOAT_EQ(zoom->ZoomData.FieldOfView, 30.0f);
}

TEST(TransitionData, TheCameraAndFlashServicesStartWithTheGame) {
    struct Expected {
        const char* name;
        kurlos::StartupScope scope;
    };
    // The zoom service is the odd one out, registered per scene while the other two are
    // persistent.
    const Expected services[] = {{"FlashEffect", kurlos::StartupScope::Persistent},
                                 {"VirtualCameraManager", kurlos::StartupScope::Persistent},
                                 {"ZoomableManager", kurlos::StartupScope::Scene}};
    for (const Expected& e : services) {
        SCOPED_TRACE(e.name);
        // Counting catches both a service that is missing (0) and one registered twice (2); a
        // plain search would miss the second.
        int found = 0;
        for (const auto& service : kurlos::StartupServices::All())
            if (service.name == e.name) {
                ++found;
                EXPECT_EQ(service.scope, e.scope);
            }
        EXPECT_EQ(found, 1);
    }
}

}  // namespace
