// The camera brain: which virtual camera is live, how it blends to a new one, and waiting for it.

#include "engine/cameras/camera_brain.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace {

using eng::BlendStyle;
using eng::CameraBlendDefinition;
using eng::CameraBrain;
using eng::VirtualCamera;

// Ticks a world in fixed quarter-second steps and compares the real camera's position, rotation
// and field of view with values worked out by hand. A test adds, enables or disables virtual
// cameras, and the brain notices on its next update, picks the live one and blends from the pose
// it is showing. The update that notices a change shows weight 0 and later ones add time, so a
// one-second blend ends on its fifth frame. The last two tests check the blend curves and the
// choice of override without a world.
constexpr float kStep = 0.25f;  // exact in binary, so blend progress adds up exactly

class CameraBrainTest : public ::testing::Test {
protected:
    // The brain sits on the same object as the Camera it drives, so moving the picture means
    // moving this object. The fixed step equals the tick length used by Frames.
    CameraBrainTest() {
        world.Time().fixedStep = kStep;
        auto& main = world.CreateObject("Main Camera");
        camera = &main.AddComponent<eng::Camera>();
        brain = &main.AddComponent<CameraBrain>();
    }

    // The camera is enabled as soon as it is added, so among equal priorities the one added last
    // wins.
    VirtualCamera& AddVirtual(const std::string& name, glm::vec3 position, int priority, float fov = 60.0f) {
        auto& object = world.CreateObject(name);
        object.SetPosition(position);
        auto& vcam = object.AddComponent<VirtualCamera>();
        vcam.Priority = priority;
        vcam.FieldOfView = fov;
        return vcam;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kStep);
    }
    glm::vec3 CameraPosition() const { return camera->Owner().Position(); }

    eng::World world;
    eng::Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, LiveCameraIsTheHighestPriorityThenTheMostRecentlyEnabled) {
    struct Case {
        const char* label;
        std::vector<int> priorities;
        std::vector<int> reenable;  // disabled and enabled again, in this order, after creation
        std::vector<int> disabled;
        // An index into priorities, which is also the order of creation.
        int expected;  // -1: none
    };
    const Case cases[] = {
        {"highest priority wins", {10, 30, 20}, {}, {}, 1},
        {"creation order breaks a tie", {10, 10}, {}, {}, 1},
        {"re-enabling wins a tie", {10, 10, 10}, {0}, {}, 0},
        {"re-enabling does not beat a higher priority", {10, 20}, {0}, {}, 1},
        {"a disabled camera is passed over", {10, 30, 20}, {}, {1}, 2},
        {"none enabled", {10, 20}, {}, {0, 1}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A world for each row keeps the cameras of earlier rows out of the choice.
        eng::World local;
        std::vector<VirtualCamera*> cameras;
        for (size_t i = 0; i < c.priorities.size(); ++i) {
            auto& object = local.CreateObject("V" + std::to_string(i));
            cameras.push_back(&object.AddComponent<VirtualCamera>());
            cameras.back()->Priority = c.priorities[i];
        }
        // Turning a camera off and on makes it the most recently enabled. With priorities 10, 10,
        // 10 and camera 0 toggled, camera 0 wins over camera 2, which would otherwise lead as the
        // newest.
        for (int i : c.reenable) {
            cameras[size_t(i)]->SetEnabled(false);
            cameras[size_t(i)]->SetEnabled(true);
        }
        for (int i : c.disabled) cameras[size_t(i)]->SetEnabled(false);
        VirtualCamera* expected = c.expected < 0 ? nullptr : cameras[size_t(c.expected)];
        // Called on a plain list, with no brain and no tick, so the rule is tested apart from
        // blending. It returns null when no camera is enabled.
        EXPECT_EQ(CameraBrain::PickLive(cameras), expected);
    }
}

TEST_F(CameraBrainTest, TheFirstLiveCameraIsTakenAtOnce) {
    auto& a = AddVirtual("A", {1, 2, 3}, 10, 40.0f);
    int changes = 0;
    // Subscribed before the first frame, because the event fires in it. The two frames that follow
    // must not raise it again, so the count stays at one.
    brain->LiveCameraChanged.Subscribe([&](VirtualCamera* now, VirtualCamera* before) {
        ++changes;
        EXPECT_EQ(now, &a);
        EXPECT_EQ(before, nullptr);
    });
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(camera->FieldOfView, 40.0f);
    Frames(2);
    EXPECT_EQ(changes, 1);
}

TEST_F(CameraBrainTest, BlendMovesThroughTheCurveAndEndsOnTheNewPose) {
    struct Case {
        BlendStyle style;
        std::vector<float> weights;  // share of the new camera after each frame of the blend
    };
    // The ease row follows 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625, and at 0.75
    // it is 0.84375. Five weights cover four steps because the first frame shows weight 0.
    const Case cases[] = {
        {BlendStyle::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {BlendStyle::EaseInOut, {0.0f, 0.15625f, 0.5f, 0.84375f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        eng::World local;
        local.Time().fixedStep = kStep;
        auto& main = local.CreateObject("Main Camera");
        auto& cam = main.AddComponent<eng::Camera>();
        auto& rig = main.AddComponent<CameraBrain>();
        rig.DefaultBlend = CameraBlendDefinition{c.style, 1.0f};
        auto& aObject = local.CreateObject("A");
        auto& a = aObject.AddComponent<VirtualCamera>();
        a.FieldOfView = 30.0f;
        auto& bObject = local.CreateObject("B");
        bObject.SetPosition({8, 0, 0});
        bObject.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        auto& b = bObject.AddComponent<VirtualCamera>();
        b.FieldOfView = 70.0f;
        // B is off during the first tick, so A is taken at once without a blend. Enabled later at
        // the same priority, B is the more recent camera and wins, which starts the blend under
        // test.
        b.SetEnabled(false);
        local.Tick(kStep);

        b.SetEnabled(true);
        for (size_t frame = 0; frame < c.weights.size(); ++frame) {
            local.Tick(kStep);
            const float w = c.weights[frame];
            EXPECT_NEAR(main.Position().x, 8.0f * w, 1e-4f) << "frame " << frame;
            EXPECT_NEAR(cam.FieldOfView, 30.0f + 40.0f * w, 1e-3f) << "frame " << frame;
            // The blend counts as over in the same frame that reaches weight 1, not one frame
            // later.
            EXPECT_EQ(rig.IsBlending(), frame + 1 < c.weights.size()) << "frame " << frame;
        }
        EXPECT_EQ(rig.ActiveVirtualCamera(), &b);
        // The dot product of two unit quaternions is 1 when they are the same rotation with the
        // same sign.
        EXPECT_NEAR(glm::dot(main.Rotation(), bObject.Rotation()), 1.0f, 1e-5f);
    }
}

TEST_F(CameraBrainTest, ACutChangesThePictureAtOnce) {
    // The duration of 2 must have no effect, as a cut takes the new pose in the frame that notices
    // it.
    brain->DefaultBlend = CameraBlendDefinition{BlendStyle::Cut, 2.0f};
    AddVirtual("A", {0, 0, 0}, 10);
    // Makes A live before B exists. Without this frame B would be the first camera, which is taken
    // at once under any blend style.
    Frames(1);
    AddVirtual("B", {0, 5, 0}, 20, 25.0f);
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), glm::vec3(0, 5, 0));
    EXPECT_FLOAT_EQ(camera->FieldOfView, 25.0f);
}

TEST_F(CameraBrainTest, APairOverrideChoosesTheBlend) {
    brain->DefaultBlend = CameraBlendDefinition{BlendStyle::Linear, 1.0f};
    // The pair is matched against the names of the virtual cameras' objects, from A to B, and
    // takes the place of the default.
    brain->CustomBlends.push_back({"A", "B", CameraBlendDefinition{BlendStyle::Linear, 2.0f}});
    AddVirtual("A", {0, 0, 0}, 10);
    Frames(1);
    AddVirtual("B", {4, 0, 0}, 20);
    Frames(1);
    ASSERT_NE(brain->ActiveBlend(), nullptr);
    EXPECT_FLOAT_EQ(brain->ActiveBlend()->definition.Duration, 2.0f);
    // Four steps after the starting frame make 1 second of 2, so x is half of 4. Under the
    // one-second default the blend would already be over.
    Frames(4);
    EXPECT_NEAR(CameraPosition().x, 2.0f, 1e-4f);
    EXPECT_TRUE(brain->IsBlending());
}

TEST_F(CameraBrainTest, AnInterruptedBlendGoesOnFromWhereThePictureIs) {
    brain->DefaultBlend = CameraBlendDefinition{BlendStyle::Linear, 1.0f};
    AddVirtual("A", {0, 0, 0}, 10);
    Frames(1);
    auto& b = AddVirtual("B", {4, 0, 0}, 20);
    Frames(3);  // half way: x = 2
    ASSERT_NEAR(CameraPosition().x, 2.0f, 1e-4f);
    // The way back starts from the picture at x = 2, not from B at x = 4. Its first frame
    // therefore still shows 2, and two more steps go half of the way to A, giving 1.
    b.SetEnabled(false);  // back to A
    Frames(1);
    EXPECT_NEAR(CameraPosition().x, 2.0f, 1e-4f);
    EXPECT_EQ(brain->ActiveBlend()->to.Get(), brain->ActiveVirtualCamera());
    Frames(2);
    EXPECT_NEAR(CameraPosition().x, 1.0f, 1e-4f);
}

TEST_F(CameraBrainTest, ASequenceWaitsForTheBlendToSettle) {
    brain->DefaultBlend = CameraBlendDefinition{BlendStyle::EaseInOut, 1.0f};
    AddVirtual("A", {0, 0, 0}, 10);
    Frames(1);
    AddVirtual("B", {4, 0, 0}, 20);
    // Started before the brain has noticed B, so no blend is running yet, and the wait must not
    // end for that reason.
    auto handle = brain->StartSequence(brain->WaitForBlend());
    int frames = 0;
    // The cap of 20 turns a wait that never ends into a failed check instead of a hanging test.
    while (handle.IsRunning() && frames < 20) {
        Frames(1);
        ++frames;
        if (brain->IsBlending()) {
            EXPECT_TRUE(handle.IsRunning()) << "frame " << frames;
        }
    }
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(CameraPosition(), glm::vec3(4, 0, 0));
    // The blend starts in the first frame's late update and needs four more frames; sequences run
    // before the late update, so the wait sees the end on the frame after.
    EXPECT_EQ(frames, 6);
}

TEST_F(CameraBrainTest, ManualModeMovesOnlyWhenDriven) {
    // In this mode world ticks pass the brain by, so after three frames A is still live although B
    // has the higher priority.
    brain->UpdateMode = eng::BrainUpdateMode::Manual;
    brain->DefaultBlend = CameraBlendDefinition{BlendStyle::Linear, 1.0f};
    AddVirtual("A", {0, 0, 0}, 10);
    brain->ManualUpdate(0.0f);
    AddVirtual("B", {4, 0, 0}, 20);
    Frames(3);
    EXPECT_EQ(brain->ActiveVirtualCamera()->Owner().Name(), "A");
    // The update with no time only notices B and starts the blend at weight 0. The next one adds
    // 0.5 of 1 second, so x reaches 2 of 4.
    brain->ManualUpdate(0.0f);
    brain->ManualUpdate(0.5f);
    EXPECT_NEAR(CameraPosition().x, 2.0f, 1e-4f);
}

TEST_F(CameraBrainTest, FollowAndLookAtTargetsPlaceTheVirtualCamera) {
    auto& target = world.CreateObject("Target");
    target.SetPosition({0, 0, 10});
    auto& vcam = AddVirtual("A", {0, 0, 0}, 10);
    vcam.Follow = &target;
    // The camera stands at the target plus this offset: z = 10 - 4 = 6, looking along +z at the
    // target. With the target moved to (10, 0, 6) it stands at (10, 0, 2), and the later offset of
    // -10 in x puts it at (0, 0, 6), looking along +x.
    vcam.FollowOffset = {0, 0, -4};
    vcam.LookAt = &target;
    Frames(1);
    EXPECT_NEAR(glm::distance(CameraPosition(), glm::vec3(0, 0, 6)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(camera->Owner().Forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
    target.SetPosition({10, 0, 6});
    Frames(1);
    EXPECT_NEAR(glm::distance(CameraPosition(), glm::vec3(10, 0, 2)), 0.0f, 1e-4f);
    vcam.FollowOffset = {-10, 0, 0};
    Frames(1);
    EXPECT_NEAR(glm::dot(camera->Owner().Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);
}

TEST(CameraBlendTest, EachStyleWeighsTheNewCameraByItsCurve) {
    struct Case {
        const char* label;
        CameraBlendDefinition blend;
        float t;
        float weight;
    };
    // Points of time and weight, joined by straight lines: flat at 0 until 0.5, then rising to 1.
    // At 0.4 the weight is 0, and 0.75 lies half way up, giving 0.5.
    const std::vector<glm::vec2> hold = {{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}};
    // A cut has full weight already at t = 0, a custom curve without points falls back to t
    // itself, and time past the end is held at weight 1.
    const Case cases[] = {
        {"cut", {BlendStyle::Cut, 1.0f}, 0.0f, 1.0f},
        {"linear", {BlendStyle::Linear, 1.0f}, 0.3f, 0.3f},
        {"ease in-out is symmetric", {BlendStyle::EaseInOut, 1.0f}, 0.75f, 0.84375f},
        {"ease in starts slowly", {BlendStyle::EaseIn, 1.0f}, 0.5f, 0.25f},
        {"ease out starts quickly", {BlendStyle::EaseOut, 1.0f}, 0.5f, 0.75f},
        {"custom holds, then moves", {BlendStyle::Custom, 1.0f, hold}, 0.4f, 0.0f},
        {"custom between points", {BlendStyle::Custom, 1.0f, hold}, 0.75f, 0.5f},
        {"custom without points is linear", {BlendStyle::Custom, 1.0f}, 0.6f, 0.6f},
        {"past the end", {BlendStyle::EaseIn, 1.0f}, 1.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_NEAR(c.blend.Weight(c.t), c.weight, 1e-6f);
    }
}

TEST(CameraBlendTest, OverridesAreFoundMostSpecificFirst) {
    using eng::CameraBlendOverride;
    const CameraBlendDefinition fallback{BlendStyle::EaseInOut, 1.0f};
    // The durations all differ, so the one returned tells which entry was chosen. Both "*" and an
    // empty name match any camera.
    const std::vector<CameraBlendOverride> overrides = {
        {"*", "Close", {BlendStyle::Linear, 2.0f}},
        {"Wide", "*", {BlendStyle::Linear, 3.0f}},
        {"Wide", "Close", {BlendStyle::Cut, 0.0f}},
        {"", "Side", {BlendStyle::Linear, 4.0f}},
    };
    struct Case {
        const char* from;
        const char* to;
        float duration;
    };
    // Wide to Close fits three entries, and the one naming both cameras wins although it is listed
    // after the others. Wide to Side fits two, and naming the destination beats naming the source,
    // so it gets 4 and not 3. Top to Wide fits none and takes the fallback's 1.
    const Case cases[] = {
        {"Wide", "Close", 0.0f}, {"Top", "Close", 2.0f}, {"Wide", "Top", 3.0f},
        {"Wide", "Side", 4.0f},  {"Top", "Wide", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_FLOAT_EQ(eng::FindBlend(overrides, fallback, c.from, c.to).Duration, c.duration);
    }
}

}  // namespace
