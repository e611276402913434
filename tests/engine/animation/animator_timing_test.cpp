// Normalized time, triggers, conditions and exit times of the animator's state machine.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/animator_parameters.h"
#include "engine/core/log.h"
#include "tests/engine/animation/animation_fixtures.h"

namespace {

using namespace animation_test;
using eng::AnimatorConditionMode;
using eng::AnimatorParameterType;

using AnimatorTimingTest = AnimatorFixture;

// Runs a one-second clip in a fresh world for each row and checks both the time counter and the
// pose. Four frames reach 0.5, so each frame adds 0.125 of a play, scaled by state speed, animator
// speed and the speed parameter. The counter is not clamped or wrapped: 12 frames give 1.5 while a
// state that does not loop holds the head at 1.0, and 20 looping frames give 2.5 with the head at
// 0.5.
TEST_F(AnimatorTimingTest, NormalizedTimeCountsPlaysOfTheClipAtTheFixedStep) {
    struct Case {
        const char* label;
        bool loop;
        float stateSpeed;
        float animatorSpeed;
        float pace;  // value of the state's speed parameter; 0 for none
        int frames;
        float time;
        float headX;  // the one-second clip moves the head from 0 to 1
    };
    const Case cases[] = {
        {"entry", false, 1, 1, 0, 0, 0.0f, 0.0f},
        {"first frame", false, 1, 1, 0, 1, 0.125f, 0.125f},
        {"halfway", false, 1, 1, 0, 4, 0.5f, 0.5f},
        {"one full play", false, 1, 1, 0, 8, 1.0f, 1.0f},
        {"past the end the last frame holds", false, 1, 1, 0, 12, 1.5f, 1.0f},
        {"a looping state counts its plays", true, 1, 1, 0, 20, 2.5f, 0.5f},
        {"state speed", false, 2, 1, 0, 4, 1.0f, 1.0f},
        {"animator speed", true, 1, 0.5f, 0, 4, 0.25f, 0.25f},
        {"speed parameter", true, 1, 1, 0.5f, 4, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        eng::World local;
        local.Time().fixedStep = kStep;
        auto& root = local.CreateObject("Character");
        auto& headBone = root.CreateChild("Head");
        eng::AnimatorState walk = State("Walk", "Walk", c.loop, c.stateSpeed);
        std::vector<eng::AnimatorParameter> params;
        // The parameter is declared and bound only for rows that use it. With pace 0 the state
        // names no speed parameter, so its speed is not multiplied by zero.
        if (c.pace > 0) {
            walk.SpeedParameter = "Pace";
            params.push_back(Param("Pace", AnimatorParameterType::Float));
        }
        auto& animator = root.AddComponent<eng::Animator>();
        animator.SetClips({Ramp("Walk", 1.0f)});
        animator.SetController(Controller(params, {Layer({walk})}));
        // The value can only be set once the controller that declares Pace is in place.
        if (c.pace > 0) animator.SetFloat("Pace", c.pace);
        animator.Speed = c.animatorSpeed;
        // Each call is expected to advance the animator by one fixed step although its argument is
        // 0.
        for (int i = 0; i < c.frames; ++i) local.Tick(0.0f);
        // Exact comparison works because the expected times are multiples of 0.125, which binary
        // floats hold without rounding.
        EXPECT_EQ(animator.GetNormalizedTime(), c.time);
        EXPECT_FLOAT_EQ(headBone.LocalPosition().x, c.headX);
    }
}

// The clip lasts half a second, so a step of 0.125 s adds 0.25 to the normalized time: three steps
// give 0.75 and the fourth gives 1.0.
TEST_F(AnimatorTimingTest, OnePlayEndsOnTheFrameTheTimeReachesOne) {
    auto& animator = AddAnimator(Controller({}, {Layer({State("Walk", "Walk")})}), {Ramp("Walk", 0.5f)});
    Tick(3);
    EXPECT_LT(animator.GetNormalizedTime(), 1.0f);
    Tick();
    EXPECT_GE(animator.GetNormalizedTime(), 1.0f);
}

class AnimatorTriggerTest : public AnimatorFixture {
protected:
    // Idle loops until the Wave trigger fires. Wave goes back by an exit time of 1.0 with no
    // conditions, so it plays once, which takes eight steps.
    eng::Animator& Build() {
        return AddAnimator(
            Controller({Param("Wave", AnimatorParameterType::Trigger)},
                       {Layer({State("Idle", "Idle", true), State("Wave", "Wave")},
                              {Transition("Idle", "Wave", {When("Wave")}), AtExit("Wave", "Idle", 1.0f)})}),
            {Ramp("Idle", 1.0f), Ramp("Wave", 1.0f, 5.0f, 6.0f)});
    }
};

TEST_F(AnimatorTriggerTest, TriggerFiresOnTheNextStepAndIsConsumed) {
    auto& animator = Build();
    Tick(2);
    animator.SetTrigger("Wave");
    // Setting a trigger only records it; the state changes when the next step evaluates the
    // transitions.
    EXPECT_TRUE(animator.IsInState("Idle"));
    Tick();
    EXPECT_TRUE(animator.IsInState("Wave"));
    // The step that takes the transition leaves the new state at time zero, so Wave needs eight
    // further steps to reach 1.0.
    EXPECT_EQ(animator.GetNormalizedTime(), 0.0f);
    Tick(8);  // one play, then the exit transition
    EXPECT_TRUE(animator.IsInState("Idle"));
    // A trigger that stayed set would start Wave on the first of these steps, return to Idle on
    // the ninth and start Wave again on the tenth, so the sixteenth would end in Wave.
    Tick(16);  // the trigger was used up: no second wave
    EXPECT_TRUE(animator.IsInState("Idle"));
}

// A trigger is consumed by a transition that tests it, not by the passing of a step. It stays set
// through the eight steps of Wave, survives the exit transition back to Idle and fires on the
// ninth step.
TEST_F(AnimatorTriggerTest, TriggerNoTransitionCanTakeYetWaitsUntilOneCan) {
    auto& animator = Build();
    animator.Play("Wave");
    animator.SetTrigger("Wave");  // Wave has no transition that tests it
    Tick(8);
    EXPECT_TRUE(animator.IsInState("Idle"));
    Tick();
    EXPECT_TRUE(animator.IsInState("Wave"));
}

// Both calls come before any step, so the transitions never see the trigger set.
TEST_F(AnimatorTriggerTest, ResetTriggerTakesItBack) {
    auto& animator = Build();
    animator.SetTrigger("Wave");
    animator.ResetTrigger("Wave");
    Tick(4);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTimingTest, BoolConditionsHoldForAsLongAsTheValue) {
    auto& animator = AddAnimator(
        Controller({Param("Seated", AnimatorParameterType::Bool)},
                   {Layer({State("Idle", "Idle", true), State("Sit", "Sit", true)},
                          {Transition("Idle", "Sit", {When("Seated")}),
                           Transition("Sit", "Idle", {When("Seated", AnimatorConditionMode::IfNot)})})}),
        {Ramp("Idle", 1.0f), Ramp("Sit", 1.0f)});
    animator.SetBool("Seated", true);
    EXPECT_TRUE(animator.GetBool("Seated"));
    Tick();
    EXPECT_TRUE(animator.IsInState("Sit"));
    // Ten steps carry Sit past the end of its one-second loop; looping does not make it leave
    // while the IfNot condition fails.
    Tick(10);
    EXPECT_TRUE(animator.IsInState("Sit"));
    EXPECT_TRUE(animator.GetBool("Seated"));  // a bool is not consumed
    animator.SetBool("Seated", false);
    Tick();
    EXPECT_TRUE(animator.IsInState("Idle"));
}

// Tests the comparisons directly on the parameter store, with no world or animator. The rows where
// value equals threshold show that Greater and Less are strict: 0.5 is neither greater nor less
// than 0.5.
TEST(AnimatorParametersTest, ConditionsCompareEachKindOfParameter) {
    struct Case {
        AnimatorParameterType type;
        AnimatorConditionMode mode;
        float threshold;
        float value;  // bools and triggers: 0 or 1
        bool holds;
    };
    const Case cases[] = {
        {AnimatorParameterType::Trigger, AnimatorConditionMode::If, 0, 1, true},
        {AnimatorParameterType::Trigger, AnimatorConditionMode::If, 0, 0, false},
        {AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, 1, true},
        {AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, 0, false},
        {AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0, 0, true},
        {AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0, 1, false},
        {AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.5f, 0.6f, true},
        {AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.5f, 0.5f, false},
        {AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.5f, 0.4f, true},
        {AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.5f, 0.5f, false},
        {AnimatorParameterType::Int, AnimatorConditionMode::Equals, 3, 3, true},
        {AnimatorParameterType::Int, AnimatorConditionMode::Equals, 3, 2, false},
        {AnimatorParameterType::Int, AnimatorConditionMode::NotEqual, 3, 2, true},
        {AnimatorParameterType::Int, AnimatorConditionMode::NotEqual, 3, 3, false},
        {AnimatorParameterType::Int, AnimatorConditionMode::Greater, 3, 4, true},
        {AnimatorParameterType::Int, AnimatorConditionMode::Greater, 3, 3, false},
        {AnimatorParameterType::Int, AnimatorConditionMode::Less, 3, 2, true},
        {AnimatorParameterType::Int, AnimatorConditionMode::Less, 3, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(eng::ParameterTypeName(c.type)) + " threshold " +
                     std::to_string(c.threshold) + " value " + std::to_string(c.value));
        // States without clips are enough here, since only the conditions of the single transition
        // are evaluated.
        auto controller = Controller({Param("P", c.type)},
                                     {Layer({State("A", ""), State("B", "")},
                                            {Transition("A", "B", {When("P", c.mode, c.threshold)})})});
        ASSERT_NO_THROW(controller->Resolve());
        eng::AnimatorParameters params;
        params.Reset(*controller);
        // The setter has to match the declared type. Triggers and bools share the flag setter, and
        // index 0 is P, the only parameter.
        switch (c.type) {
            case AnimatorParameterType::Trigger:
            case AnimatorParameterType::Bool:
                params.SetFlag(0, c.value != 0);
                break;
            case AnimatorParameterType::Float:
                params.SetNumber(0, c.value);
                break;
            case AnimatorParameterType::Int:
                params.SetInteger(0, static_cast<int>(c.value));
                break;
        }
        EXPECT_EQ(params.AllHold(controller->Layers[0].Transitions[0]), c.holds);
    }
}

class AnimatorExitTimeTest : public AnimatorFixture {
protected:
    // Builds one exit transition from Wave to Idle. Without the condition the exit time decides
    // alone; with it, Done must also be true. Done is declared either way, and stays false until a
    // test sets it.
    eng::Animator& Build(bool loopingSource, float exitTime, bool withCondition) {
        std::vector<eng::AnimatorCondition> conditions;
        if (withCondition) conditions.push_back(When("Done"));
        return AddAnimator(
            Controller({Param("Done", AnimatorParameterType::Bool)},
                       {Layer({State("Wave", "Wave", loopingSource), State("Idle", "Idle", true)},
                              {AtExit("Wave", "Idle", exitTime, conditions)})}),
            {Ramp("Wave", 1.0f), Ramp("Idle", 1.0f)});
    }
};

// Five steps give 0.625, short of 0.75; the sixth lands exactly on it and the transition is taken
// in that same step.
TEST_F(AnimatorExitTimeTest, WaitsForTheExitTimeAlone) {
    auto& animator = Build(false, 0.75f, false);
    Tick(5);
    EXPECT_TRUE(animator.IsInState("Wave"));
    Tick();
    EXPECT_TRUE(animator.IsInState("Idle"));
}

// Done is true from the start, yet three steps reach only 0.375. The fourth reaches 0.5, where
// both requirements are met.
TEST_F(AnimatorExitTimeTest, ConditionMetEarlyStillWaitsForTheExitTime) {
    auto& animator = Build(false, 0.5f, true);
    animator.SetBool("Done", true);
    Tick(3);
    EXPECT_TRUE(animator.IsInState("Wave"));
    Tick();
    EXPECT_TRUE(animator.IsInState("Idle"));
}

// Twelve steps take the time to 1.5, well past the exit time of 0.5, with Done still false. In a
// state that does not loop the exit time then stays satisfied, so the first step after Done
// becomes true leaves.
TEST_F(AnimatorExitTimeTest, PastTheExitTimeOfAStateThatEndsTheConditionAloneDecides) {
    auto& animator = Build(false, 0.5f, true);
    Tick(12);
    EXPECT_TRUE(animator.IsInState("Wave"));
    animator.SetBool("Done", true);
    Tick();
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorExitTimeTest, LoopingStateOffersItsExitPointOncePerLoop) {
    auto& animator = Build(true, 0.5f, true);
    Tick(6);  // 0.75: this loop's exit point has gone by
    animator.SetBool("Done", true);
    Tick(5);  // 1.375
    EXPECT_TRUE(animator.IsInState("Wave"));
    Tick();  // 1.5: the next loop's exit point
    EXPECT_TRUE(animator.IsInState("Idle"));
}

}  // namespace
