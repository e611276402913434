// What the animator writes onto the bones: cross-fades, Any State transitions, layers, binding by name,
// and repeatability.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "tests/engine/animation/animation_fixtures.h"

namespace {

using namespace animation_test;
using eng::AnimatorConditionMode;
using eng::AnimatorParameterType;

// A holds the head at the origin facing ahead; B at x = 2 turned 90 degrees, and it also scales the arm,
// which A leaves alone; C lifts the head to y = 4.
class AnimatorCrossFadeTest : public AnimatorFixture {
protected:
    // No transition leads to C, so tests reach it through CrossFade or Play. The arm's rest scale
    // is 1 and B holds it at 2, so its scale shows how much of B is in the pose.
    eng::Animator& Build() {
        eng::AnimationClip b = Hold("B", 1.0f, {2, 0, 0}, 90.0f);
        b.channels.push_back(
            Channel("Arm", eng::ChannelPath::Scale, {0.0f, 1.0f}, {glm::vec4(2), glm::vec4(2)}));
        return AddAnimator(
            Controller({Param("Go", AnimatorParameterType::Trigger)},
                       {Layer({State("A", "A", true), State("B", "B", true), State("C", "C", true)},
                              {Transition("A", "B", {When("Go")}, 1.0f)})}),
            {Hold("A", 1.0f, {0, 0, 0}, 0.0f), b, Hold("C", 1.0f, {0, 4, 0}, 0.0f)});
    }
};

// A fade started by a transition and one started by CrossFade must give the same poses: at the
// start, after four of its eight frames, and at the end. Each case builds its own world instead of
// using the fixture's.
TEST_F(AnimatorCrossFadeTest, HalfwayThroughAFadeThePoseIsTheEvenBlend) {
    struct Case {
        const char* label;
        bool byTransition;  // else by CrossFade
    };
    const Case cases[] = {{"a transition's fade", true}, {"CrossFade", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        eng::World local;
        local.Time().fixedStep = kStep;
        auto& root = local.CreateObject("Character");
        auto& headBone = root.CreateChild("Head");
        auto& armBone = root.CreateChild("Arm");
        eng::AnimationClip b = Hold("B", 1.0f, {2, 0, 0}, 90.0f);
        b.channels.push_back(
            Channel("Arm", eng::ChannelPath::Scale, {0.0f, 1.0f}, {glm::vec4(2), glm::vec4(2)}));
        auto& animator = root.AddComponent<eng::Animator>();
        animator.SetClips({Hold("A", 1.0f, {0, 0, 0}, 0.0f), b});
        animator.SetController(Controller({Param("Go", AnimatorParameterType::Trigger)},
                                          {Layer({State("A", "A", true), State("B", "B", true)},
                                                 {Transition("A", "B", {When("Go")}, 1.0f)})}));
        local.Tick(0.0f);
        if (c.byTransition) {
            animator.SetTrigger("Go");
            // The trigger is acted on in this frame, which leaves B at time zero. CrossFade starts
            // at once and needs no frame, so from here both cases have the same eight frames of
            // fade ahead.
            local.Tick(0.0f);
        } else {
            animator.CrossFade("B", 1.0f);
        }
        // The fade has begun: B is the current state, and nothing of it shows yet.
        EXPECT_TRUE(animator.IsInTransition());
        EXPECT_TRUE(animator.IsInState("B"));
        EXPECT_FLOAT_EQ(headBone.LocalPosition().x, 0.0f);

        for (int i = 0; i < 4; ++i) local.Tick(0.0f);
        EXPECT_TRUE(animator.IsInTransition());
        // The time reported belongs to B, the state being entered: four steps of 0.125 s in a
        // one-second clip.
        EXPECT_FLOAT_EQ(animator.GetNormalizedTime(), 0.5f);
        // Half of A's 0 plus half of B's 2.
        EXPECT_FLOAT_EQ(headBone.LocalPosition().x, 1.0f);
        EXPECT_NEAR(YawOf(headBone.LocalRotation()), 45.0f, 1e-3f);
        // A plain average of the two quaternions would be only about 0.92 long, so the blended
        // rotation has to be brought back to unit length.
        EXPECT_NEAR(glm::length(headBone.LocalRotation()), 1.0f, 1e-5f);
        // The arm blends from its rest scale, which A leaves as it was.
        EXPECT_FLOAT_EQ(armBone.LocalScale().y, 1.5f);

        // Four more frames complete the one-second fade; A no longer counts and B's values stand
        // exactly.
        for (int i = 0; i < 4; ++i) local.Tick(0.0f);
        EXPECT_FALSE(animator.IsInTransition());
        EXPECT_FLOAT_EQ(headBone.LocalPosition().x, 2.0f);
        EXPECT_NEAR(YawOf(headBone.LocalRotation()), 90.0f, 1e-3f);
        EXPECT_FLOAT_EQ(armBone.LocalScale().y, 2.0f);
    }
}

// Starts a second fade while the first is half done. The new fade must leave from the blended pose
// on screen, not from A or B, or the character would jump.
TEST_F(AnimatorCrossFadeTest, InterruptedFadeLeavesFromThePoseItShowed) {
    auto& animator = Build();
    animator.CrossFade("B", 1.0f);
    Tick(4);  // halfway: head (1, 0, 0) at 45 degrees, arm 1.5
    animator.CrossFade("C", 1.0f);
    EXPECT_TRUE(animator.IsInState("C"));
    Tick(4);
    // Halfway from the captured x of 1 to C's 0. Had the first fade gone on underneath, it would
    // have reached B's x of 2 by now and the result would be 1. The other values follow the same
    // way: y from 0 to 4 gives 2, and 45 degrees to 0 gives 22.5.
    EXPECT_FLOAT_EQ(head->LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(head->LocalPosition().y, 2.0f);
    EXPECT_NEAR(YawOf(head->LocalRotation()), 22.5f, 1e-3f);
    // C does not animate the arm, so it settles back towards its rest scale.
    EXPECT_FLOAT_EQ(arm->LocalScale().y, 1.25f);
    Tick(4);
    EXPECT_FLOAT_EQ(head->LocalPosition().y, 4.0f);
    EXPECT_FLOAT_EQ(arm->LocalScale().y, 1.0f);
}

// Play must drop the fade towards B at once and start C a quarter of the way in. After the next
// frame the head has C's position alone, with nothing left of B's x.
TEST_F(AnimatorCrossFadeTest, PlayJumpsWithoutAFade) {
    auto& animator = Build();
    animator.CrossFade("B", 1.0f);
    Tick(2);
    animator.Play("C", 0.25f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.GetNormalizedTime(), 0.25f);
    Tick();
    EXPECT_FLOAT_EQ(head->LocalPosition().y, 4.0f);
    EXPECT_FLOAT_EQ(head->LocalPosition().x, 0.0f);
}

class AnimatorAnyStateTest : public AnimatorFixture {
protected:
    // Two Any State transitions lead to Hit, one by a trigger, which is used up when taken, and
    // one by a bool, which stays true until cleared. The flag decides whether they may fire while
    // Hit is already playing. The one-second fade from Idle to Walk gives a test something to
    // interrupt.
    eng::Animator& Build(bool toSelf) {
        eng::AnimatorTransition byTrigger =
            Transition(std::string(eng::AnimatorController::AnyState), "Hit", {When("Hit")});
        eng::AnimatorTransition byBool =
            Transition(std::string(eng::AnimatorController::AnyState), "Hit", {When("Angry")});
        byTrigger.CanTransitionToSelf = toSelf;
        byBool.CanTransitionToSelf = toSelf;
        return AddAnimator(
            Controller(
                {Param("Hit", AnimatorParameterType::Trigger), Param("Angry", AnimatorParameterType::Bool),
                 Param("Walk", AnimatorParameterType::Trigger)},
                {Layer({State("Idle", "Idle", true), State("Walk", "Walk", true), State("Hit", "Hit")},
                       {byTrigger, byBool, Transition("Idle", "Walk", {When("Walk")}, 1.0f)})}),
            {Ramp("Idle", 1.0f), Ramp("Walk", 1.0f), Ramp("Hit", 1.0f)});
    }
};

TEST_F(AnimatorAnyStateTest, FiresFromWhateverState) {
    const char* starts[] = {"Idle", "Walk", "Hit"};
    // Hit itself is among the starting states, so the last case covers a transition from a state
    // to itself. It relies on CanTransitionToSelf being on by default, since the transition below
    // does not set it.
    for (const char* start : starts) {
        SCOPED_TRACE(start);
        eng::World local;
        local.Time().fixedStep = kStep;
        auto& root = local.CreateObject("Character");
        root.CreateChild("Head");
        auto& animator = root.AddComponent<eng::Animator>();
        animator.SetClips({Ramp("Idle", 1.0f), Ramp("Walk", 1.0f), Ramp("Hit", 1.0f)});
        animator.SetController(Controller(
            {Param("Hit", AnimatorParameterType::Trigger)},
            {Layer({State("Idle", "Idle", true), State("Walk", "Walk", true), State("Hit", "Hit")},
                   {Transition(std::string(eng::AnimatorController::AnyState), "Hit", {When("Hit")})})}));
        animator.Play(start);
        // Three frames bring the starting state to 0.375, so the zero expected after the trigger
        // shows a real restart.
        for (int i = 0; i < 3; ++i) local.Tick(0.0f);
        animator.SetTrigger("Hit");
        local.Tick(0.0f);
        EXPECT_TRUE(animator.IsInState("Hit"));
        EXPECT_EQ(animator.GetNormalizedTime(), 0.0f);  // a Hit already playing starts over
    }
}

// The first frame enters Hit at time zero and the next three bring it to 3 x 0.125 = 0.375. If the
// held bool fired again on each frame, the time would stay at zero.
TEST_F(AnimatorAnyStateTest, WithoutTransitionToSelfAHeldConditionDoesNotRestartTheState) {
    auto& animator = Build(false);
    animator.SetBool("Angry", true);
    Tick();
    EXPECT_TRUE(animator.IsInState("Hit"));
    Tick(3);
    EXPECT_EQ(animator.GetNormalizedTime(), 0.375f);
}

TEST_F(AnimatorAnyStateTest, InterruptsAFadeInProgress) {
    auto& animator = Build(true);
    animator.SetTrigger("Walk");
    // The first frame starts the fade to Walk and the second is 0.125 s into its one second, so
    // the fade is still running when Hit is triggered.
    Tick(2);
    ASSERT_TRUE(animator.IsInTransition());
    animator.SetTrigger("Hit");
    Tick();
    EXPECT_TRUE(animator.IsInState("Hit"));
}

// A second layer that only closes the lid: the base layer's channels pass through untouched.
class AnimatorLayerTest : public AnimatorFixture {
protected:
    // The second layer starts in Open, which has no clip and so leaves the lid to the layer below.
    // Blink starts from any state and returns to Open by itself once its half second has played.
    // Both keys hold the lid at a y scale of 0.1, so the results depend on the layer's weight and
    // not on the time within the blink.
    eng::Animator& Build() {
        eng::AnimationClip blink;
        blink.name = "Blink";
        blink.duration = 0.5f;
        blink.channels.push_back(Channel("Lid", eng::ChannelPath::Scale, {0.0f, 0.5f},
                                         {glm::vec4(1, 0.1f, 1, 0), glm::vec4(1, 0.1f, 1, 0)}));
        eng::AnimatorLayer face =
            Layer({State("Open", ""), State("Blink", "Blink")},
                  {Transition(std::string(eng::AnimatorController::AnyState), "Blink", {When("Blink")}),
                   AtExit("Blink", "Open", 1.0f)},
                  "Face");
        return AddAnimator(Controller({Param("Blink", AnimatorParameterType::Trigger)},
                                      {Layer({State("Idle", "Idle", true)}), face}),
                           {Ramp("Idle", 1.0f), blink});
    }
};

TEST_F(AnimatorLayerTest, OverrideLayerTouchesOnlyTheChannelsItsClipsAnimate) {
    auto& animator = Build();
    std::vector<std::string> entered;
    animator.OnStateEntered.Subscribe([&](const std::string& s) { entered.push_back(s); });
    animator.SetTrigger("Blink");
    // The first frame enters Blink at time zero and the second moves it on. The base layer runs
    // through both, so its one-second ramp is at 0.25.
    Tick(2);
    EXPECT_TRUE(animator.IsInState("Blink", 1));
    EXPECT_TRUE(animator.IsInState("Idle", 0));
    EXPECT_FLOAT_EQ(lid->LocalScale().y, 0.1f);
    EXPECT_FLOAT_EQ(head->LocalPosition().x, 0.25f);  // the base layer's ramp goes on
    EXPECT_EQ(entered, std::vector<std::string>{"Blink"});

    // At half weight the lid lies midway between what the base layer leaves, the rest scale of 1,
    // and the blink's 0.1: 0.5 x 1 + 0.5 x 0.1 = 0.55.
    animator.SetLayerWeight(1, 0.5f);
    Tick();
    EXPECT_FLOAT_EQ(lid->LocalScale().y, 0.55f);
    // This is the fifth frame since the trigger: one to enter Blink, then four of 0.125 s, which
    // make up its half second and reach the exit time of 1.0.
    Tick(2);  // the blink has played once: back to the empty state, the lid to its rest scale
    EXPECT_TRUE(animator.IsInState("Open", 1));
    EXPECT_FLOAT_EQ(lid->LocalScale().y, 1.0f);
}

TEST_F(AnimatorFixture, MaskedLayerPlaysOnlyItsBonesOfAFullBodyClip) {
    // A blink authored in a whole standing pose: the layer must take the lid from it and nothing else.
    eng::AnimationClip blink = Hold("Blink", 0.5f, {7, 7, 7}, 30.0f);
    blink.channels.push_back(Channel("Lid", eng::ChannelPath::Scale, {0.0f, 0.5f},
                                     {glm::vec4(1, 0.1f, 1, 0), glm::vec4(1, 0.1f, 1, 0)}));
    eng::AnimatorLayer face = Layer({State("Blink", "Blink", true)}, {}, "Face");
    // Without the mask, the blink's head keys would override the base layer and put the head at
    // (7, 7, 7), turned by 30 degrees.
    face.Mask = {"Lid"};
    AddAnimator(Controller({}, {Layer({State("Idle", "Idle", true)}), face}), {Ramp("Idle", 1.0f), blink});
    Tick(2);
    EXPECT_FLOAT_EQ(lid->LocalScale().y, 0.1f);
    EXPECT_FLOAT_EQ(head->LocalPosition().x, 0.25f);
    EXPECT_EQ(head->LocalRotation(), glm::quat(1, 0, 0, 0));
}

// With no layer given, Play looks through the layers and finds Blink on the second. With layer 0
// named, it searches there alone, warns, and leaves Idle playing.
TEST_F(AnimatorLayerTest, StatesAreFoundOnAnyLayerUnlessOneIsNamed) {
    auto& animator = Build();
    animator.Play("Blink");
    EXPECT_TRUE(animator.IsInState("Blink", 1));
    eng::LogCapture log;
    animator.Play("Blink", 0.0f, 0);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Animator: no state named \"Blink\""));
    EXPECT_TRUE(animator.IsInState("Idle", 0));
}

// The clip drives a bone that the skeleton does not have yet. The other channels must still play,
// a second Rebind must not repeat the warning, and once the bone exists Rebind must pick it up
// without restarting the state.
TEST_F(AnimatorFixture, MissingBoneIsSkippedWithOneWarningAndRebindFindsItLater) {
    eng::AnimationClip clip = Ramp("Wag", 1.0f);
    clip.channels.push_back(Channel("Tail", eng::ChannelPath::Translation, {0.0f, 1.0f},
                                    {glm::vec4(0, 0, 0, 0), glm::vec4(0, 0, 3, 0)}));
    eng::LogCapture log;
    auto& animator = AddAnimator(Controller({}, {Layer({State("Wag", "Wag", true)})}), {clip});
    Tick(4);
    animator.Rebind();
    Tick(4);
    const std::string message =
        "Animator: no bone named \"Tail\" below \"Character\"; its animation is skipped";
    // Counts this exact message, so other log entries cannot affect the result.
    int count = 0;
    for (const auto& e : log.Entries()) count += e.message == message ? 1 : 0;
    EXPECT_EQ(count, 1);
    // Eight frames make exactly one second: Rebind kept the time, and a looping clip at the very
    // end of its first pass shows its last key, not its first.
    EXPECT_FLOAT_EQ(head->LocalPosition().x, 1.0f);  // the bones that are there still move

    auto& tail = hips->CreateChild("Tail");
    animator.Rebind();
    Tick(4);
    // Twelve frames are 1.5 s, so the loop is halfway through its second pass: half of 3.
    EXPECT_FLOAT_EQ(tail.LocalPosition().z, 1.5f);
}

// The state's time runs on while the arm is destroyed and replaced. After six frames the clip is
// at 0.75, and the new arm shows 0.75 x 90 = 67.5 degrees.
TEST_F(AnimatorFixture, RebindFollowsASwappedBoneAndLeavesOtherChannelsAtRest) {
    eng::AnimationClip clip = Ramp("Reach", 1.0f);
    clip.channels.push_back(
        Channel("Arm", eng::ChannelPath::Rotation, {0.0f, 1.0f}, {AsVec4(Yaw(0)), AsVec4(Yaw(90))}));
    auto& animator = AddAnimator(Controller({}, {Layer({State("Reach", "Reach", true)})}), {clip});
    Tick(2);
    // From here on the fixture's arm pointer is no longer valid; the test goes on with newArm.
    world.DestroyImmediate(*arm);
    Tick(2);  // the old arm is gone; nothing to write to, and nothing breaks
    auto& newArm = hips->CreateChild("Arm");
    newArm.SetLocalPosition({0.3f, 0, 0});
    // Creating a bone with the same name is not enough; the animator attaches its channels to it
    // on Rebind.
    animator.Rebind();
    Tick(2);
    EXPECT_NEAR(YawOf(newArm.LocalRotation()), 67.5f, 1e-3f);
    EXPECT_EQ(newArm.LocalPosition(), glm::vec3(0.3f, 0, 0));  // the clip drives only its rotation
}

// Two worlds fed the same calls at the same steps pose the bones identically, bit for bit.
std::vector<eng::BonePose> RunScript() {
    eng::World world;
    // Unlike the fixture's step, 1/60 is not exact in binary, so the runs also have to agree in
    // their rounding.
    world.Time().fixedStep = 1.0f / 60.0f;
    auto& root = world.CreateObject("Character");
    auto& hips = root.CreateChild("Hips");
    hips.CreateChild("Head");
    hips.CreateChild("Arm");
    eng::AnimationClip wave = Hold("Wave", 0.7f, {0.1f, 0.2f, 0.3f}, 70.0f);
    wave.channels.push_back(Channel("Arm", eng::ChannelPath::Rotation, {0.0f, 0.3f, 0.7f},
                                    {AsVec4(Yaw(0)), AsVec4(Yaw(170)), AsVec4(Yaw(-40))}));
    auto& animator = root.AddComponent<eng::Animator>();
    animator.SetClips({Ramp("Idle", 1.3f, -1.0f, 2.0f), wave});
    // The uneven speeds, durations and exit time make fades overlap and end between frames, which
    // exercises more than round numbers would.
    animator.SetController(Controller(
        {Param("Wave", AnimatorParameterType::Trigger)},
        {Layer(
            {State("Idle", "Idle", true, 0.9f), State("Wave", "Wave", false, 1.1f)},
            {Transition("Idle", "Wave", {When("Wave")}, 0.3f), AtExit("Wave", "Idle", 0.8f, {}, 0.45f)})}));
    std::vector<eng::BonePose> trace;
    for (int frame = 0; frame < 240; ++frame) {
        // The trigger at frame 40 comes while the first wave is still playing: from frame 17 it
        // needs about 31 frames to reach its exit time (0.8 x 0.7 s at speed 1.1). The CrossFade
        // at frame 90 adds a fade started by a call.
        if (frame == 17 || frame == 40 || frame == 130) animator.SetTrigger("Wave");
        if (frame == 90) animator.CrossFade("Wave", 0.2f, 0.1f);
        world.Tick(0.0f);
        const auto& bones = animator.CurrentPose().bones;
        // Copies every bone after each frame, so a difference that later evens out is still found.
        trace.insert(trace.end(), bones.begin(), bones.end());
    }
    return trace;
}

TEST(AnimatorDeterminismTest, SameStepsGiveIdenticalPoses) {
    const auto first = RunScript();
    const auto second = RunScript();
    // The sizes must match before the comparison below, which reads as many bytes from the second
    // trace as the first one holds.
    ASSERT_EQ(first.size(), second.size());
    ASSERT_FALSE(first.empty());
    // Compares bytes, not values, with no tolerance: even 0.0 against -0.0 would fail.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(eng::BonePose)), 0);
}

}  // namespace
