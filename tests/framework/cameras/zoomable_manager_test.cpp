// Zooming the main camera to a stored pose and back to where it started.

#include "framework/cameras/zoomable_manager.h"

#include <gtest/gtest.h>

#include "engine/core/look_at.h"
#include "engine/core/world.h"

namespace {

using kurlos::ZoomableManager;
using kurlos::ZoomData;

constexpr float kStep = 0.25f;

TEST(ZoomableManager, ZoomsToAPoseAndBackToTheStartPose) {
    struct Case {
        const char* label;
        float fieldOfView;
        float expectedFieldOfView;
    };
    // A stored field of view of 0 counts as none: the zoom then moves and turns the camera but
    // leaves its field of view at the 50 degrees set below.
    const Case cases[] = {{"with a field of view", 30.0f, 30.0f}, {"without one", 0.0f, 50.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        eng::World world;
        world.Time().fixedStep = kStep;
        // As the scene builds it: the manager exists before the camera is switched on and aimed.
        eng::SceneObject& main = world.CreateObject("Main Camera");
        main.SetActive(false);
        main.SetPosition({0, 1, 4});
        main.AddComponent<eng::LookAt>().Target = {0, 1, 0};
        auto& camera = main.AddComponent<eng::Camera>();
        camera.FieldOfView = 50.0f;
        ZoomableManager& zoom = *ZoomableManager::CreateZoomableManagerIfDoesntExist();
        main.SetActive(true);
        // This tick lets LookAt turn the camera towards its target; the rotation read after it is
        // what the way back must restore.
        world.Tick(kStep);
        const glm::quat aimed = main.Rotation();

        ZoomData close;
        close.Position = {1, 2, 1};
        close.Rotation = {0, 90, 0};
        close.FieldOfView = c.fieldOfView;
        eng::SequenceHandle run = world.Sequences().Start(zoom.Zoom(close, 1.0f));
        int frames = 0;
        // The bound of 20 frames ends the loop even if the sequence does not finish. One second at
        // 0.25 s a step needs 4 frames, and the check allows one more.
        for (; run.IsRunning() && frames < 20; ++frames) world.Tick(kStep);
        EXPECT_LE(frames, 5);
        EXPECT_NEAR(glm::distance(main.Position(), close.Position), 0.0f, 1e-5f);
        // q and -q are the same rotation, so the size of the dot product is compared, not its
        // sign.
        EXPECT_NEAR(std::abs(glm::dot(main.Rotation(), glm::quat(glm::radians(close.Rotation)))), 1.0f,
                    1e-5f);
        EXPECT_FLOAT_EQ(camera.FieldOfView, c.expectedFieldOfView);

        run = world.Sequences().Start(zoom.Zoom(1.0f));
        for (frames = 0; run.IsRunning() && frames < 20; ++frames) world.Tick(kStep);
        EXPECT_NEAR(glm::distance(main.Position(), glm::vec3(0, 1, 4)), 0.0f, 1e-5f);
        EXPECT_NEAR(std::abs(glm::dot(main.Rotation(), aimed)), 1.0f, 1e-5f)
            << "the aimed start, not the unaimed one";
        EXPECT_FLOAT_EQ(camera.FieldOfView, 50.0f);
        // The kept start angles must lie in [0, 360) on each axis, so a turn of -90 degrees has to
        // be held as 270.
        const glm::vec3 euler = zoom.OriginalZoomData().Rotation;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(euler[i], 0.0f);
            EXPECT_LT(euler[i], 360.0f);
        }
    }
}

}  // namespace
