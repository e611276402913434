// An animator frame allocates nothing once warmed up, through cross-fades, their interruptions and
// transitions fired by triggers.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "tests/support/allocation_counter.h"
#include "tests/engine/animation/animation_fixtures.h"

namespace {

using namespace animation_test;
using eng::AnimatorParameterType;

TEST_F(AnimatorFixture, StepsAllocateNothingOnceWarm) {
    // State names longer than any short-string buffer, so a copied name would show.
    const std::string idle = "ANI_Female_Idle_InGame_Long_Name";
    const std::string wave = "ANI_Female_Wave_Customer_Long_Name";
    eng::AnimationClip waveClip = Hold(wave, 0.5f, {1, 2, 3}, 40.0f);
    waveClip.channels.push_back(
        Channel("Arm", eng::ChannelPath::Scale, {0.0f, 0.5f}, {glm::vec4(2), glm::vec4(1)}));
    eng::AnimatorLayer face =
        Layer({State("Open", ""), State("Blink", "Blink")},
              {Transition(std::string(eng::AnimatorController::AnyState), "Blink", {When("Blink")}),
               AtExit("Blink", "Open", 1.0f, {}, 0.05f)},
              "Face");
    face.Mask = {"Lid"};
    eng::AnimationClip blink = Ramp("Blink", 0.25f);
    blink.channels.push_back(
        Channel("Lid", eng::ChannelPath::Scale, {0.0f, 0.25f}, {glm::vec4(1), glm::vec4(1, 0.1f, 1, 0)}));
    auto& animator = AddAnimator(
        Controller(
            {Param(wave, AnimatorParameterType::Trigger), Param("Blink", AnimatorParameterType::Trigger)},
            {Layer({State(idle, idle, true), State(wave, wave)},
                   {Transition(std::string(eng::AnimatorController::AnyState), wave, {When(wave)}, 0.2f),
                    AtExit(wave, idle, 1.0f, {}, 0.3f)}),
             face}),
        {Ramp(idle, 1.0f), waveClip, blink});

    auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            if (frame % 40 == 5) animator.SetTrigger(wave);
            if (frame % 40 == 9) animator.SetTrigger(wave);  // interrupts the fade it started
            if (frame % 30 == 3) animator.SetTrigger("Blink");
            if (frame % 50 == 20) animator.CrossFade(idle, 0.25f);
            animator.Step(1.0f / 60.0f);
        }
    };
    frames(120);  // every kind of frame once, so buffers have their sizes
    const long before = testing_support::AllocationsSoFar();
    frames(240);
    EXPECT_EQ(testing_support::AllocationsSoFar() - before, 0);
    EXPECT_FALSE(head->LocalPosition() == glm::vec3(0.0f, 0.5f, 0.0f));  // it did animate
}

}  // namespace
