// The camera transitions over a real camera brain: switching by address and waiting for the
// blend, and the by-hand walk through cameras putting back what it changed.

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/cameras/camera_brain.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "framework/cameras/virtual_camera_manager.h"
#include "framework/transitions/camera_blend_transition.h"
#include "framework/transitions/virtual_camera_transition.h"

namespace {

using eng::BlendStyle;
using eng::CameraBlendDefinition;
using eng::CameraBrain;
using eng::VirtualCamera;

constexpr float kStep = 0.25f;  // exact in binary

// Starts a sequence from inside a frame's Update instead of from the test body, which decides on
// which frame its first wait ends.
class Starter : public eng::Component {
    KURLOS_COMPONENT(Starter, eng::Component)
public:
    eng::Sequence sequence;
    eng::SequenceHandle run;

protected:
    void Update() override {
        // Moving the sequence out leaves nothing valid behind, so later updates don't start it
        // again; the handle stays for the caller.
        if (sequence.Valid()) run = GetWorld().Sequences().Start(std::move(sequence));
    }
};

// The members initialise in the order they are declared, so the world must stay first, then the
// object, then the components added to it.
struct CameraWorld {
    eng::World world;
    eng::SceneObject& main = world.CreateObject("Main Camera");
    eng::Camera& camera = main.AddComponent<eng::Camera>();
    CameraBrain& brain = main.AddComponent<CameraBrain>();

    CameraWorld() { world.Time().fixedStep = kStep; }
    VirtualCamera& Virtual(const std::string& name, glm::vec3 position) {
        auto& object = world.CreateObject(name);
        object.SetPosition(position);
        return object.AddComponent<VirtualCamera>();
    }
    // Starts `sequence` during a frame's update, as the level flow does, and counts the frames
    // after that one until it ends (at most 40).
    int Run(eng::Sequence sequence) {
        auto& starter = world.CreateObject("Starter").AddComponent<Starter>();
        starter.sequence = std::move(sequence);
        // This tick runs Starter's Update and is not counted; the handle is empty before it.
        world.Tick(kStep);
        const eng::SequenceHandle run = starter.run;
        int frames = 0;
        // The cap turns a sequence that never ends into a wrong count instead of a hanging test.
        while (run.IsRunning() && frames < 40) {
            world.Tick(kStep);
            ++frames;
        }
        return frames;
    }
};

TEST(VirtualCameraTransition, WaitsAFrameAndThenTheBlendToTheAddressedCamera) {
    CameraWorld w;
    // One second is 4 frames of 0.25 s.
    w.brain.DefaultBlend = CameraBlendDefinition{BlendStyle::Linear, 1.0f};
    auto entrance = std::make_shared<kurlos::ResourceableAddressAsset>();
    auto chair = std::make_shared<kurlos::ResourceableAddressAsset>();
    VirtualCamera& a = w.Virtual("Entrance", {0, 0, 0});
    a.Owner().AddComponent<kurlos::VirtualCameraEntry>().Address = entrance;
    VirtualCamera& b = w.Virtual("Chair", {4, 0, 0});
    b.Owner().AddComponent<kurlos::VirtualCameraEntry>().Address = chair;
    w.world.CreateObject("Manager").AddComponent<kurlos::VirtualCameraManager>();

    kurlos::VirtualCameraTransition first;
    first.Camera.CameraAddress = entrance;
    // The single frame is the transition's own wait. The default blend of a second adds nothing,
    // as there is no earlier camera to blend from.
    EXPECT_EQ(w.Run(first.GetTransitionSequence()), 1) << "the first camera is a cut";
    EXPECT_EQ(w.brain.ActiveVirtualCamera(), &a);

    kurlos::VirtualCameraTransition second;
    second.Camera.CameraAddress = chair;
    // One frame of waiting, then the 4 frames of the blend from Entrance to Chair.
    EXPECT_EQ(w.Run(second.GetTransitionSequence()), 1 + 4);
    // The switch also turns off the camera it leaves.
    EXPECT_FALSE(a.Enabled());
    EXPECT_EQ(w.main.Position(), glm::vec3(4, 0, 0));
}

TEST(CameraBlendTransition, EachStepUsesItsBlendAndPutsBackWhatItChanged) {
    CameraWorld w;
    // Style and duration both differ from those of the steps below, so a blend left behind by a
    // step would show.
    const CameraBlendDefinition authored{BlendStyle::EaseInOut, 3.0f};
    w.brain.DefaultBlend = authored;
    VirtualCamera& start = w.Virtual("Start", {0, 0, 0});
    // Start outranks Top by 20 to 7, and Side is disabled as well as lowest. Neither could go live
    // unless the transition changed it.
    start.Priority = 20;
    VirtualCamera& side = w.Virtual("Side", {4, 0, 0});
    side.Priority = 5;
    side.SetEnabled(false);
    VirtualCamera& top = w.Virtual("Top", {0, 8, 0});
    top.Priority = 7;  // enabled, but below Start
    // Lets the brain pick Start before the walk, so the later changes are blends away from a live
    // camera.
    w.world.Tick(kStep);
    ASSERT_EQ(w.brain.ActiveVirtualCamera(), &start);

    kurlos::CameraBlendTransition walk;
    walk.Blends.push_back({side, CameraBlendDefinition{BlendStyle::Linear, 0.5f}});
    walk.Blends.push_back({top, CameraBlendDefinition{BlendStyle::Linear, 1.0f}});
    std::vector<glm::vec3> seen;
    // Subscribing after the first pick keeps Start's own activation out of the list. Each camera
    // stands at a different position, which is enough to identify it.
    w.brain.LiveCameraChanged.Subscribe(
        [&](VirtualCamera* now, VirtualCamera*) { seen.push_back(now->Owner().Position()); });
    eng::SequenceHandle run = w.world.Sequences().Start(walk.GetTransitionSequence());
    // No tick has run since Start, so the sequence does its set-up and raises the first camera
    // right away, before its first wait.
    EXPECT_EQ(w.brain.UpdateMode, eng::BrainUpdateMode::Manual);
    EXPECT_EQ(side.Priority, std::numeric_limits<int>::max());
    EXPECT_TRUE(side.Enabled());
    int frames = 0;
    std::vector<float> sideBlend;  // the camera's x while blending to Side over 0.5 s
    while (run.IsRunning() && frames < 40) {
        w.world.Tick(kStep);
        ++frames;
        // Only the first three frames belong to Side; after them the camera moves on towards Top.
        if (frames <= 3) sideBlend.push_back(w.main.Position().x);
    }
    // Each step: the frame that notices the change, then its blend's frames.
    EXPECT_EQ(frames, (1 + 2) + (1 + 4));
    // Frame 1 notices the change at x = 0, frame 2 is 0.25 / 0.5 of the way to 4, which is 2, and
    // frame 3 arrives.
    EXPECT_EQ(sideBlend, (std::vector<float>{0.0f, 2.0f, 4.0f})) << "linear over the step's half second";
    // With the priorities put back, the view goes back to the camera that outranks the others.
    w.world.Tick(kStep);
    EXPECT_EQ(seen, (std::vector<glm::vec3>{{4, 0, 0}, {0, 8, 0}, {0, 0, 0}}));

    // Everything the walk touched is compared with its value from before: the brain's mode and
    // blend, both priorities, and whether each camera was enabled.
    EXPECT_EQ(w.brain.UpdateMode, eng::BrainUpdateMode::LateUpdate);
    EXPECT_EQ(w.brain.DefaultBlend.Style, authored.Style);
    EXPECT_EQ(w.brain.DefaultBlend.Duration, authored.Duration);
    EXPECT_EQ(side.Priority, 5);
    EXPECT_FALSE(side.Enabled());
    EXPECT_EQ(top.Priority, 7);
    EXPECT_TRUE(top.Enabled());
}

TEST(CameraBlendTransition, WithoutABrainItSaysSoAndEnds) {
    eng::World world;
    world.CreateObject("Main Camera").AddComponent<eng::Camera>();
    kurlos::CameraBlendTransition walk;
    // One step, though an empty one, gives the walk something to do, so the error can't be put
    // down to an empty list.
    walk.Blends.push_back({});
    eng::LogCapture log;
    eng::SequenceHandle run = world.Sequences().Start(walk.GetTransitionSequence());
    // It ends inside Start, without needing a tick.
    EXPECT_FALSE(run.IsRunning());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "A camera brain on the main camera is required for camera-blend transitions"));
}

}  // namespace
