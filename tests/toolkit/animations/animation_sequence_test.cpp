/*
 * Drives animation sequences through a world ticked by hand and checks positions, rotations,
 * handles and log output. A sequence built in code gets its parts while its object is inactive,
 * then runs through PlayOnStart or a call to StartAnimation; the last test reads the same
 * structure from JSON. Time moves only through Frames, 0.1 s a step, so expected values follow
 * from the durations of the parts.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "toolkit/animations/animation_sequence.h"

namespace kurlos {
namespace {

class AnimationSequenceTest : public ::testing::Test {
protected:
    // The fixed step matches the 0.1 s that Frames passes to Tick, so both kinds of step advance
    // time equally.
    void SetUp() override { world.Time().fixedStep = 0.1f; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(0.1f);
    }
    // A sequence on an inactive object, to be filled before it starts.
    AnimationSequence& MakeSequence(bool loop) {
        holder.SetActive(false);
        auto& sequence = holder.AddComponent<AnimationSequence>();
        sequence.Loop = loop;
        return sequence;
    }
    template <class P>
    P& Add(AnimationSequence& sequence) {
        // The vector owns the parts through pointers, so the returned reference stays good when
        // later calls grow it.
        sequence.AnimationParts.push_back(std::make_unique<P>());
        return static_cast<P&>(*sequence.AnimationParts.back());
    }
    size_t Running() const { return const_cast<eng::World&>(world).Sequences().RunningCount(); }

    // Declared before the two references, since their initializers create objects in it.
    eng::World world;
    eng::SceneObject& holder = world.CreateObject("Decoration");
    eng::SceneObject& target = world.CreateObject("Target");
};

TEST_F(AnimationSequenceTest, PartsPlayOnceInOrderEachWaitingForTheOneBefore) {
    AnimationSequence& sequence = MakeSequence(false);
    sequence.PlayOnStart = true;
    auto& move = Add<AnimationMove>(sequence);
    move.Target = target;
    move.EndPoint = {1, 0, 0};
    move.Duration = 0.5f;
    move.Ease = eng::Ease::Linear;
    Add<AnimationWait>(sequence).Duration = 0.5f;
    auto& rotate = Add<AnimationRotate>(sequence);
    rotate.Target = target;
    rotate.EndRotation = {0, 90, 0};
    rotate.Duration = 0.5f;
    holder.SetActive(true);

    Frames(3);
    EXPECT_GT(target.LocalPosition().x, 0.0f);
    EXPECT_LT(target.LocalPosition().x, 1.0f);
    Frames(5);  // the move is done, the wait runs
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(glm::degrees(glm::eulerAngles(target.LocalRotation()).y), 0.0f) << "the rotation waits";
    // 2.8 s in all, well past the 1.5 s the three parts take together.
    Frames(20);
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(target.LocalRotation()).y), 90.0f, 0.05f);
    EXPECT_EQ(Running(), 0u) << "a walk without Loop ends after its last part";
}

TEST_F(AnimationSequenceTest, ALoopGoesBackToTheFirstPartOnTheFrameTheLastEnds) {
    AnimationSequence& sequence = MakeSequence(true);
    auto& out = Add<AnimationMove>(sequence);
    out.Target = target;
    // The fixed start makes a restart visible: x drops from 10 back towards 0.
    out.CustomStartPoint = true;
    out.StartPoint = {0, 0, 0};
    out.EndPoint = {10, 0, 0};
    out.Duration = 0.3f;
    out.Ease = eng::Ease::Linear;
    eng::SceneObject& other = world.CreateObject("Other");
    auto& nudge = Add<AnimationAddMovement>(sequence);
    nudge.Target = other;
    nudge.Movement = {0, 1, 0};
    nudge.Duration = 0.3f;
    holder.SetActive(true);
    sequence.StartAnimation();

    int frame = 0;
    // The cap ends the loop if y never gets to 1; the assertion after it then fails instead of the
    // test hanging.
    while (other.LocalPosition().y < 1.0f && frame < 100) {
        Frames(1);
        ++frame;
    }
    ASSERT_FLOAT_EQ(other.LocalPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 10.0f);
    // One 0.1 s step of a 0.3 s move from 0 to 10 gives about 3.3; had the loop idled for a frame,
    // x would still be 10.
    Frames(1);
    EXPECT_LT(target.LocalPosition().x, 5.0f) << "the first part started again at once";
}

// The two parts behave differently when repeated: the drift adds to wherever the target is, so x
// goes 5, 6, 7, 8, while the reversed move must leave no trace.
TEST_F(AnimationSequenceTest, AMoveByDriftsOnEveryPassAndAReverseReturnsToThePoseBeforeThePart) {
    AnimationSequence& sequence = MakeSequence(true);
    target.SetLocalPosition({5, 0, 0});
    auto& drift = Add<AnimationAddMovement>(sequence);
    drift.Target = target;
    drift.Movement = {1, 0, 0};
    drift.Duration = 0.2f;
    eng::SceneObject& swing = world.CreateObject("Swing");
    swing.SetLocalPosition({0, 2, 0});
    auto& there = Add<AnimationMove>(sequence);
    there.Target = swing;
    there.EndPoint = {3, 3, 3};
    there.Duration = 0.2f;
    there.PlayReverse = true;
    holder.SetActive(true);
    sequence.StartAnimation();

    // The inner loop stops within 1e-4 of the goal, so rounding in the summed steps does not cost
    // an extra frame, and it gives up after 50 frames.
    for (int pass = 1; pass <= 3; ++pass) {
        // Each pass: the drift, then the move there and back; by the end of the next drift the
        // move's way back has long finished.
        int frame = 0;
        while (target.LocalPosition().x < 5.0f + float(pass) - 1e-4f && frame++ < 50) Frames(1);
        EXPECT_NEAR(target.LocalPosition().x, 5.0f + float(pass), 1e-4f) << "pass " << pass;
        EXPECT_EQ(swing.LocalPosition(), glm::vec3(0, 2, 0)) << "back exactly where it was, pass " << pass;
        // The frame after the drift ends belongs to the move, so swing must already have left its
        // place.
        Frames(1);
        EXPECT_NE(swing.LocalPosition(), glm::vec3(0, 2, 0)) << "the move runs, pass " << pass;
    }
}

TEST_F(AnimationSequenceTest, TwoStartsRunTwoWalksSideBySide) {
    AnimationSequence& sequence = MakeSequence(false);
    auto& wait = Add<AnimationWait>(sequence);
    wait.Duration = 1.0f;
    holder.SetActive(true);
    eng::SequenceHandle first = sequence.StartAnimation();
    Frames(5);
    eng::SequenceHandle second = sequence.StartAnimation();
    EXPECT_TRUE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    // Now 1.1 s after the first start and 0.6 s after the second, with a wait of 1.0 s: only the
    // first is over.
    Frames(6);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning()) << "the second walk keeps its own time";
}

TEST_F(AnimationSequenceTest, LoopsOfNothingOrOfPartsThatTakeNoTimeYieldEveryFrame) {
    eng::LogCapture log;
    {
        AnimationSequence& empty = MakeSequence(true);
        holder.SetActive(true);
        EXPECT_FALSE(empty.StartAnimation().IsRunning()) << "nothing to play: it stops at once";
    }
    eng::SceneObject& other = world.CreateObject("Other");
    // MakeSequence would put a second sequence on holder, so this one follows the same order by
    // hand: deactivate, add, fill, activate.
    other.SetActive(false);
    auto& idle = other.AddComponent<AnimationSequence>();
    idle.Loop = true;
    // Neither has a target, so neither waits for anything of its own.
    idle.AnimationParts.push_back(std::make_unique<AnimationAddMovement>());
    idle.AnimationParts.push_back(std::make_unique<AnimationRotate>());
    other.SetActive(true);
    eng::SequenceHandle walk = idle.StartAnimation();  // returns: the first part takes its frame
    Frames(10);
    EXPECT_TRUE(walk.IsRunning());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2) << "one warning per part, not per pass";
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Warning, "AnimationAddMovement has no target; the part is skipped"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "AnimationRotate has no target; the part is skipped"));
}

TEST_F(AnimationSequenceTest, SequencesAreAuthoredWithTheirParts) {
    eng::AssetDatabase assets{{KURLOS_CONTENT_DIR}};
    eng::SceneObject* root = assets.InstantiateJson(eng::Json::parse(R"({
      "name": "Sign",
      "components": [{"type": "AnimationSequence", "PlayOnStart": true, "Loop": true, "AnimationParts": [
        {"type": "AnimationAddRotation", "Target": "Star", "Rotation": [0, 0, 720], "Duration": 0.4,
         "Ease": "Linear"},
        {"type": "AnimationWait", "Duration": 0.2}
      ]}],
      "children": [{"name": "Star"}]
    })"),
                                                    "templates/sign.json", world.ActiveScene());
    ASSERT_NE(root, nullptr);
    auto* sequence = root->GetComponent<AnimationSequence>();
    ASSERT_EQ(sequence->AnimationParts.size(), 2u);
    auto* spin = dynamic_cast<AnimationAddRotation*>(sequence->AnimationParts[0].get());
    ASSERT_NE(spin, nullptr);
    // The name in the JSON has become a reference to the child, though the component stands before
    // the children in the text.
    EXPECT_EQ(spin->Target.Get(), root->Find("Star"));
    EXPECT_EQ(spin->Ease, eng::Ease::Linear);
    Frames(2);  // 0.2 s into the first part: one full turn
    const glm::quat q = root->Find("Star")->LocalRotation();
    // A full turn gives a quaternion with w = cos(180 degrees) = -1, the same rotation as the
    // identity with w = 1, so the sign is dropped.
    EXPECT_NEAR(std::abs(glm::dot(q, glm::quat(1, 0, 0, 0))), 1.0f, 1e-3f);
    // 0.3 s of 0.4 s at 720 degrees is 540, half a turn past the full one, so the dot product is
    // near 0.
    Frames(1);
    EXPECT_LT(std::abs(glm::dot(root->Find("Star")->LocalRotation(), glm::quat(1, 0, 0, 0))), 0.99f)
        << "relative turns are not clamped";
}

}  // namespace
}  // namespace kurlos
