/*
 * Checks how the controller makes a tool's look follow the tool: position, pose, scale, particles
 * and the animator flag. MakeController builds the look first and the tool after it; the fixture
 * tests then hand the tool over with SetInteractionTool, feed finger calls to the input and step
 * the world with Frame. The settings objects are shared with the running tool and controller, so a
 * test changes them in place and sees the effect on a later frame. The last test calls SmoothDamp
 * on its own, without a world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "framework/interaction_tool/interaction_tool_controller.h"
#include "framework/interaction_tool/smooth_damp.h"
#include "tests/framework/interaction_tool/tool_fixture.h"

namespace kurlos::test {
namespace {

bool SameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) > 0.9999f;
}

bool Finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

glm::quat Euler(float x, float y, float z) {
    return glm::quat(glm::radians(glm::vec3(x, y, z)));
}

class ControllerTest : public ToolTest {
protected:
    // The controller is made before the tool, so in a plain update it would run first and trail
    // the tool by a frame.
    InteractionToolController& MakeController(bool withPivot) {
        eng::SceneObject& o = world.CreateObject("Comb");
        // Kept inactive until the settings, pivot, particles and animator are in place, so that
        // the components start with all of them set.
        o.SetActive(false);
        controller = &o.AddComponent<InteractionToolController>();
        position = std::make_shared<InteractionToolPositionSettings>();
        position->idleRotation = {0, 0, 30};
        position->interactionRotation = {0, 0, -60};
        position->scale = 2.0f;
        controller->OverrideGlobalSettings = true;
        controller->CustomSettings = position;
        if (withPivot) controller->InteractRotationPivot = &o.CreateChild("Pivot");
        eng::ParticleSystem** slots[] = {&startMove,        &move,        &stopMove,
                                         &startInteraction, &interaction, &stopInteraction};
        for (eng::ParticleSystem** slot : slots) {
            *slot = &o.CreateChild("Particles").AddComponent<eng::ParticleSystem>();
            (*slot)->PlayOnAwake = false;
        }
        controller->StartMoveParticles = startMove;
        controller->MoveParticles = move;
        controller->StopMoveParticles = stopMove;
        controller->StartInteractionParticles = startInteraction;
        controller->InteractionParticles = interaction;
        controller->StopInteractionParticles = stopInteraction;
        auto states = std::make_shared<eng::AnimatorController>();
        states->Parameters.push_back({"IsInteracting", eng::AnimatorParameterType::Bool});
        states->Layers.emplace_back();
        states->Layers.back().States.push_back({"Idle"});
        animator = &o.AddComponent<eng::Animator>();
        animator->SetController(states);
        controller->InteractionAnimator = animator;
        o.SetActive(true);

        behaviour = std::make_shared<InteractionToolBehaviourSettings>();
        MakeTool(behaviour);
        return *controller;
    }

    InteractionToolController* controller = nullptr;
    std::shared_ptr<InteractionToolPositionSettings> position;
    std::shared_ptr<InteractionToolBehaviourSettings> behaviour;
    eng::Animator* animator = nullptr;
    eng::ParticleSystem *startMove = nullptr, *move = nullptr, *stopMove = nullptr;
    eng::ParticleSystem *startInteraction = nullptr, *interaction = nullptr, *stopInteraction = nullptr;
};

TEST_F(ControllerTest, FollowsTheToolInTheSameFrameAndPosesOnItsPivot) {
    InteractionToolController& c = MakeController(true);
    // Smoothing short enough to arrive within a frame.
    behaviour->movementSmoothTime = behaviour->rotationSmoothTime = 0.0001f;
    // A limit this high does not bind: at 1/8 s a frame it allows 125000 units, so only the
    // smoothing time counts.
    behaviour->movementMaxSpeed = behaviour->rotationMaxSpeed = 1e6f;
    eng::SceneObject& comb = c.Owner();
    eng::SceneObject& pivot = *c.InteractRotationPivot;
    comb.SetPosition({5, 5, 5});

    c.SetInteractionTool(tool);
    EXPECT_EQ(tool->Settings(), position.get()) << "the look's settings become the tool's";
    EXPECT_EQ(comb.Position(), tool->ToolTargetPosition()) << "jumps to the tool at once";
    EXPECT_TRUE(SameRotation(pivot.LocalRotation(), Euler(0, 0, 30)));
    EXPECT_TRUE(SameRotation(comb.LocalRotation(), glm::quat(1, 0, 0, 0)));
    EXPECT_EQ(comb.LocalScale(), glm::vec3(2.0f));

    input.PointerDown(0, kOffTarget);
    Frame();
    EXPECT_LT(glm::distance(comb.Position(), tool->ToolTargetPosition()), 1e-3f);
    EXPECT_GT(tool->ToolTargetPosition().x, 0.5f);
    EXPECT_TRUE(startMove->IsEmitting());
    EXPECT_TRUE(move->IsEmitting());

    // The start clock runs from entering the target on frame 2, not from the press: on frame 6 it
    // reads 0.5 s, which is not past the delay, and on frame 7 it reads 0.625 s.
    input.PointerMove(0, kOnTarget);
    Frames(5);
    ASSERT_FALSE(tool->IsInteracting());
    Frame();
    ASSERT_TRUE(tool->IsInteracting());
    EXPECT_TRUE(SameRotation(pivot.LocalRotation(), Euler(0, 0, -60)));
    EXPECT_TRUE(SameRotation(comb.LocalRotation(), glm::quat(1, 0, 0, 0))) << "the pivot turns, not the comb";
    EXPECT_TRUE(animator->GetBool("IsInteracting"));
    EXPECT_TRUE(startInteraction->IsEmitting());
    EXPECT_TRUE(interaction->IsEmitting());

    input.PointerUp(0, kOnTarget);
    Frame();
    EXPECT_FALSE(interaction->IsEmitting());
    EXPECT_TRUE(stopInteraction->IsEmitting());
    EXPECT_FALSE(move->IsEmitting());
    EXPECT_TRUE(stopMove->IsEmitting());
    EXPECT_FALSE(animator->GetBool("IsInteracting"));
    EXPECT_TRUE(SameRotation(pivot.LocalRotation(), Euler(0, 0, 30)));

    // Switched off it hears nothing; switched on again it follows once more.
    for (eng::ParticleSystem* p : {startMove, move}) p->Stop(true);
    // The effects from the first press were stopped just above, so emission here could only come
    // from hearing the new press.
    c.SetEnabled(false);
    input.PointerDown(0, kOnTarget);
    Frame();
    EXPECT_FALSE(startMove->IsEmitting());
    c.SetEnabled(true);
    input.PointerMove(0, kOffTarget);
    Frame();
    EXPECT_LT(glm::distance(comb.Position(), tool->ToolTargetPosition()), 1e-3f);
}

TEST_F(ControllerTest, WithoutAPivotTheToolItselfTurnsAndFacesTheSurfaceWhenAsked) {
    InteractionToolController& c = MakeController(false);
    c.SetInteractionTool(tool);
    EXPECT_TRUE(SameRotation(c.TargetRotation(), Euler(0, 0, 30)));
    EXPECT_TRUE(SameRotation(c.Owner().LocalRotation(), Euler(0, 0, 30)));
    input.PointerDown(0, kOnTarget);
    Frames(6);
    ASSERT_TRUE(tool->IsInteracting());
    // The target is checked here, not the comb's own rotation, which is still being smoothed
    // towards it.
    EXPECT_TRUE(SameRotation(c.TargetRotation(), Euler(0, 0, -60)));

    // Facing the box's top while on target: the tool's +z points down into it. Only the axes
    // asked for are tracked.
    behaviour->objectInteraction = ObjectInteractionType::SnapToObject;
    position->faceInteractionObject = true;
    // The tool is to look straight down, and an up hint along y would be parallel to that and
    // leave the roll undefined.
    position->hintUpVector = {0, 0, 1};
    Frame();
    EXPECT_NEAR(glm::dot(c.TargetRotation() * glm::vec3(0, 0, 1), glm::vec3(0, -1, 0)), 1.0f, 1e-4f);
    // Turning +z to -y is 90 degrees about x, so with x masked out nothing of the turn is left.
    position->trackAxes = {0, 1, 1};
    Frame();
    EXPECT_TRUE(SameRotation(c.TargetRotation(), glm::quat(1, 0, 0, 0))) << "the turn down is about x alone";
    position->trackAxes = {1, 1, 1};
    input.PointerMove(0, kOffTarget);
    Frames(2);
    // Neither the idle 30 nor the interaction -60 degrees: while facing is on, having nothing to
    // face gives no turn at all.
    EXPECT_TRUE(SameRotation(c.TargetRotation(), glm::quat(1, 0, 0, 0)))
        << "off target it looks straight again";
}

TEST_F(ControllerTest, AFrameOfNoTimeLeavesTheSmoothingAsItWas) {
    InteractionToolController& c = MakeController(false);
    c.SetInteractionTool(tool);
    input.PointerDown(0, kOnTarget);
    Frames(7);  // interacting from the sixth: turning towards the interaction pose
    ASSERT_TRUE(tool->IsInteracting());
    const glm::quat before = c.Owner().LocalRotation();
    // The turn must still be under way, or the paused frame could not show that a half-finished
    // one is held.
    ASSERT_FALSE(SameRotation(before, Euler(0, 0, -60)));

    world.Time().timeScale = 0.0f;  // the game paused
    Frame();
    EXPECT_TRUE(Finite(c.Owner().LocalRotation()));
    EXPECT_TRUE(SameRotation(c.Owner().LocalRotation(), before));
    // The velocity is carried from frame to frame, so one NaN from dividing by a zero step would
    // spoil the later frames too.
    EXPECT_TRUE(std::isfinite(glm::length(c.RotationVelocity())));

    world.Time().timeScale = 1.0f;
    Frames(40);
    EXPECT_TRUE(SameRotation(c.Owner().LocalRotation(), Euler(0, 0, -60))) << "and it still gets there";
}

TEST(SmoothDamp, GlidesWithoutOvershootWithinItsSpeedAndTakesTheShortWayRound) {
    glm::vec3 velocity{0.0f};
    glm::vec3 at{0.0f};
    float previous = 0.0f;
    for (int i = 0; i < 200; ++i) {
        // The velocity is passed by reference and carries the motion between calls. At no more
        // than 1 unit a second the way takes at least 60 steps; 200 leave time to settle.
        at = SmoothDamp(at, {0, 0, 1}, velocity, 0.2f, 1.0f, 1.0f / 60.0f);
        EXPECT_LE(at.z, 1.0f);
        EXPECT_LE(at.z - previous, 1.0f / 60.0f + 1e-5f) << "no faster than the maximum speed";
        previous = at.z;
    }
    EXPECT_NEAR(at.z, 1.0f, 1e-3f);

    // The same rotation written with the other sign is not a half turn away.
    glm::vec4 spin{0.0f};
    const glm::quat start = Euler(0, 10, 0);
    const glm::quat turned = SmoothDamp(start, -Euler(0, 20, 0), spin, 0.2f, 10.0f, 1.0f / 60.0f);
    // Start and goal are 10 degrees apart, a dot product of cos 5° = 0.996. A step the short way
    // raises it, while heading for the negated form as written would lower it.
    EXPECT_GT(glm::dot(turned, Euler(0, 20, 0)), glm::dot(start, Euler(0, 20, 0)));
    EXPECT_NEAR(glm::length(turned), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace kurlos::test
