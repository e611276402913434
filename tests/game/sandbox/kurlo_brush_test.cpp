#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/sandbox/kurlo_brush.h"
#include "tests/game/character/kurlos_fixture.h"

namespace kurlos_test {
namespace {

// A cluster lying along +z on the flat head, a camera a metre above it looking down, and the
// finger as an interaction tool whose ray lands on the head.
class KurloBrushTest : public KurlosWorld {
protected:
    void SetUp() override {
        KurlosWorld::SetUp();
        input.SetScreenSize({540, 960});
        eng::SceneObject& eye = world.CreateObject("Camera");
        eye.SetPosition({0, 1, 0.25f});
        eye.LookAt({0, 0, 0.25f}, {0, 0, 1});
        camera = &eye.AddComponent<eng::Camera>();

        auto behaviour = std::make_shared<kurlos::InteractionToolBehaviourSettings>();
        behaviour->movingPlaneTableHeight = 0.2f;
        behaviour->interactionStartDelay = 0.0f;
        behaviour->useSphereCast = false;
        eng::SceneObject& finger = world.CreateObject("Finger");
        finger.SetActive(false);
        tool = &finger.AddComponent<kurlos::InteractionTool>();
        tool->useCustomToolBehaviourSettings = true;
        tool->interactionToolSettings = behaviour;
        brush = &finger.AddComponent<kurlos::KurloBrush>();
        finger.SetActive(true);
        brush->SetTool(tool);
    }

    // Where a point of the world shows on the 540x960 screen.
    glm::vec2 Pixel(const glm::vec3& point) const {
        const eng::CameraView view = camera->View();
        const glm::vec4 clip = view.projection * view.view * glm::vec4(point, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {(ndc.x * 0.5f + 0.5f) * 540.0f, (0.5f - ndc.y * 0.5f) * 960.0f};
    }

    // Presses at `from`, moves to `to` over `frames` frames, lets go.
    void Drag(const glm::vec3& from, const glm::vec3& to, int frames) {
        input.PointerDown(0, Pixel(from));
        Tick();
        Tick();  // the tool interacts from the frame after the press
        for (int i = 1; i <= frames; ++i) {
            input.PointerMove(0, Pixel(glm::mix(from, to, float(i) / float(frames))));
            Tick();
        }
        input.PointerUp(0, Pixel(to));
        Tick();
    }
    void Tick() {
        world.Tick(kStep);
        input.EndFrame();
    }

    eng::Input input;
    eng::Camera* camera = nullptr;
    kurlos::InteractionTool* tool = nullptr;
    kurlos::KurloBrush* brush = nullptr;
};

TEST_F(KurloBrushTest, OnlyTravelOverTheClusterCombsItInLengthsOfItsGoalLine) {
    kurlos::KurlosAnimation& cluster = MakeCluster(3, {Straight(0, 0.3f), Straight(0.1f, 0.6f)});
    Frames(1);
    brush->SetClusters({&cluster});
    ASSERT_NEAR(cluster.Length(), 0.5f, 1e-3f);
    ASSERT_FLOAT_EQ(cluster.GetProgress(), 0.0f);

    Drag({0.3f, 0, 0.02f}, {0.3f, 0, 0.4f}, 10);  // beside it, out of reach
    EXPECT_FLOAT_EQ(cluster.GetProgress(), 0.0f);
    EXPECT_NEAR(brush->Travelled(), 0.38f, 0.01f);

    Drag({0, 0, 0.15f}, {0, 0, 0.15f}, 10);  // pressed on it without moving
    EXPECT_FLOAT_EQ(cluster.GetProgress(), 0.0f);

    Drag({0, 0, 0.02f}, {0, 0, 0.4f}, 10);
    const float onePass = cluster.GetProgress();
    // Each node is in reach for about the brush's width of travel: 2 x 3 cm of a 50 cm line.
    EXPECT_GT(onePass, 0.05f);
    EXPECT_LT(onePass, 0.3f);
    Drag({0, 0, 0.4f}, {0, 0, 0.02f}, 10);
    EXPECT_GT(cluster.GetProgress(), onePass) << "and back again";
}

}  // namespace
}  // namespace kurlos_test
