/*
 * Drives the tool with scripted finger calls in the fixture's small scene and checks the events it
 * raises, when its delays run out and where its target point lands. Finger calls come before
 * Frame, which ticks the world and then closes the input's frame; a call made after it counts for
 * the next one. Record subscribes to the tool and writes each event with its frame number into a
 * log, which the timeline and disabling tests compare whole. The two parameter tables cover event
 * order and snapping, while the single tests cover clocks, the idle point, planes and hit lists.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/interaction_tool/moving_plane.h"
#include "tests/framework/interaction_tool/tool_fixture.h"
#include "tests/support/case_name.h"

namespace kurlos::test {
namespace {

enum class Finger { Down, Move, Up };
// One finger call, made just before the tick of the given frame, with frames counted from 1 and
// the place in screen pixels from the top left.
struct Touch {
    int frame;
    Finger what;
    glm::vec2 at;
};
struct TimelineCase {
    const char* what;
    std::vector<Touch> touches;
    int frames;
    std::vector<std::string> events;
};

class Timeline : public ToolTest, public ::testing::WithParamInterface<TimelineCase> {};

// Pressed on frame 1 (0.125 s), the start clock passes 0.5 s on frame 6.
TEST_P(Timeline, EventsFollowTheFingerAndTheDelays) {
    const TimelineCase& c = GetParam();
    Record(MakeTool());
    for (int f = 1; f <= c.frames; ++f) {
        // The loop's number and the fixture's own frame counter agree, as both are 1 for the first
        // Frame, so the numbers in the touches and in the log mean the same frame.
        for (const Touch& t : c.touches) {
            if (t.frame != f) continue;
            if (t.what == Finger::Down) input.PointerDown(0, t.at);
            if (t.what == Finger::Move) input.PointerMove(0, t.at);
            if (t.what == Finger::Up) input.PointerUp(0, t.at);
        }
        Frame();
    }
    EXPECT_EQ(log, c.events);
}

// Frame n is at n/8 s. Slipping off on frame 7 (0.875 s) starts the 1 s stop delay: on frame 15
// exactly 1 s has gone, which is not past it, so the stop comes on frame 16. In the tap case the
// release on frame 5 is likewise exactly 0.5 s after the press, so no interaction begins.
INSTANTIATE_TEST_SUITE_P(
    Table, Timeline,
    ::testing::Values(
        TimelineCase{"a tap shorter than the start delay raises no interaction",
                     {{1, Finger::Down, kOnTarget}, {5, Finger::Up, kOnTarget}},
                     7,
                     {"1 StartMoving", "1 EnterTarget", "5 ExitTarget", "5 StopMoving"}},
        TimelineCase{"holding on target starts after the delay and then interacts every frame",
                     {{1, Finger::Down, kOnTarget}},
                     8,
                     {"1 StartMoving", "1 EnterTarget", "6 StartInteraction", "6 Interact", "7 Interact",
                      "8 Interact"}},
        TimelineCase{
            "slipping off target stays interacting without interacting until the stop delay",
            {{1, Finger::Down, kOnTarget}, {7, Finger::Move, kOffTarget}, {17, Finger::Up, kOffTarget}},
            17,
            {"1 StartMoving", "1 EnterTarget", "6 StartInteraction", "6 Interact", "7 ExitTarget",
             "16 StopInteraction", "17 StopMoving"}},
        TimelineCase{
            "coming back before the stop delay goes on interacting without a new start",
            {{1, Finger::Down, kOnTarget}, {7, Finger::Move, kOffTarget}, {9, Finger::Move, kOnTarget}},
            10,
            {"1 StartMoving", "1 EnterTarget", "6 StartInteraction", "6 Interact", "7 ExitTarget",
             "9 EnterTarget", "9 Interact", "10 Interact"}},
        TimelineCase{"a release inside the safe area stops interaction, exits the target, stops moving",
                     {{1, Finger::Down, kOnTarget}, {7, Finger::Up, kOnTarget}},
                     8,
                     {"1 StartMoving", "1 EnterTarget", "6 StartInteraction", "6 Interact",
                      "7 StopInteraction", "7 ExitTarget", "7 StopMoving"}},
        TimelineCase{"a release outside the safe area keeps the tool moving until one inside",
                     {{1, Finger::Down, kOnTarget},
                      {2, Finger::Up, kOutsideSafeArea},
                      {4, Finger::Down, kOnTarget},
                      {5, Finger::Up, kOnTarget}},
                     6,
                     {"1 StartMoving", "1 EnterTarget", "2 ExitTarget", "4 EnterTarget", "5 ExitTarget",
                      "5 StopMoving"}},
        TimelineCase{"a press over the interface does not start moving",
                     {{1, Finger::Down, kOverUI}, {2, Finger::Move, kOnTarget}, {3, Finger::Up, kOnTarget}},
                     4,
                     {}}),
    [](const auto& info) { return testing_support::CaseName(info.param.what); });

TEST_F(ToolTest, ClocksStartedAtGameTimeZeroCountFromThere) {
    InteractionTool& t = MakeTool();
    Record(t);
    // A press on a frame that took no time: the game clock still reads 0.
    world.Time().fixedStep = 0.0f;
    input.PointerDown(0, kOnTarget);
    world.Tick(0.0f);
    input.EndFrame();
    // The optional holds 0, so a clock started at time 0 is told apart from one that is not
    // running.
    ASSERT_EQ(t.InteractionStartTime(), std::optional<double>(0.0));
    world.Time().fixedStep = kStep;
    Frames(4);
    EXPECT_FALSE(t.IsInteracting()) << "0.5 s is not past the delay";
    Frame();
    EXPECT_TRUE(t.IsInteracting()) << "0.625 s after the press";

    // The stop clock the same way: the finger slips off on the frame the clock reads 0 (a clock
    // wound back, since time only grows from 0 in a fresh world).
    world.Time().time = -kStep;
    input.PointerMove(0, kOffTarget);
    Frame();
    ASSERT_EQ(t.InteractionStopTime(), std::optional<double>(0.0));
    // Eight frames of 1/8 s bring the clock to exactly 1 s, and the delay has to be exceeded, not
    // just reached.
    Frames(8);
    EXPECT_TRUE(t.IsInteracting()) << "1 s is not past the delay";
    Frame();
    EXPECT_FALSE(t.IsInteracting()) << "1.125 s after slipping off";
}

TEST_F(ToolTest, TheIdlePointIsOnThePlaneOrAtTheOriginWhenTheIdleRayMissesIt) {
    InteractionTool& t = MakeTool();
    int idleChanges = 0;
    t.OnIdlePositionChange.Subscribe([&] { ++idleChanges; });
    auto position = std::make_shared<InteractionToolPositionSettings>();
    t.OverrideGlobalSettings = true;
    t.CustomSettings = position;

    // A camera level with the room's floor, looking along +z: the upper half of the screen looks
    // up at the table plane, the lower half below it.
    camera->Owner().SetPosition({0, 0, -5});
    camera->Owner().LookAt({0, 0, 0});
    // The point is a fraction of the screen with y counted from the top, so 0.25 is in the upper
    // half and its ray rises to 1.9 m ahead of the camera.
    position->idlePosition = {0.5f, 0.25f};
    Frame();
    EXPECT_NEAR(t.ToolTargetPosition().y, 1.9f, 1e-4f);
    EXPECT_GT(t.ToolTargetPosition().z, -5.0f);
    EXPECT_EQ(idleChanges, 1);

    position->idlePosition = {0.5f, 0.75f};
    Frame();
    // The earlier idle point is not kept when the ray misses, unlike a finger's point, which stays
    // where it was.
    EXPECT_EQ(t.ToolTargetPosition(), glm::vec3(0.0f));
    EXPECT_EQ(idleChanges, 2) << "raised every frame the tool is idle";

    input.PointerDown(0, kOnTarget);
    Frame();
    EXPECT_EQ(idleChanges, 2) << "not while moving";
}

TEST_F(ToolTest, AFingerRayParallelToThePlaneKeepsThePreviousPoint) {
    auto behaviour = std::make_shared<InteractionToolBehaviourSettings>();
    behaviour->movingPlane = MovingPlaneType::Custom;
    behaviour->customMovingPlaneNormal = {0, 2, 0};  // normalised by the tool
    behaviour->customMovingPlanePoint = {0, 0, 0};
    InteractionTool& t = MakeTool(behaviour);
    camera->Owner().SetPosition({0, 1, -5});
    camera->Owner().LookAt({0, 1, 0});

    input.PointerDown(0, {270, 800});  // low on the screen: the ray dips to the floor ahead
    Frame();
    const glm::vec3 onFloor = t.ToolTargetPosition();
    EXPECT_NEAR(onFloor.y, 0.0f, 1e-5f);
    EXPECT_GT(onFloor.z, -5.0f);
    input.PointerMove(0, {270, 480});  // the middle: level with the floor
    Frame();
    // Exact equality, as the old point is held and not computed anew.
    EXPECT_EQ(t.ToolTargetPosition(), onFloor);
    input.PointerMove(0, {270, 100});  // above the horizon: the floor is behind the ray
    Frame();
    EXPECT_EQ(t.ToolTargetPosition(), onFloor);

    const MovingPlane floor = MovingPlane::From(*behaviour, camera);
    // Three misses: a direction at right angles to the normal; one for which the floor is 1 m
    // behind the start; and one starting on the floor, where the distance is 0 and only more than
    // 0 counts.
    EXPECT_FALSE(floor.Meet({0, 1, 0}, {1, 0, 0}));
    EXPECT_FALSE(floor.Meet({0, 1, 0}, {0, 1, 0})) << "behind the origin";
    EXPECT_FALSE(floor.Meet({0, 0, 0}, {0, -1, 0})) << "at the origin is not in front of it";
}

struct SnapCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture; each is handed the
    // fresh settings before the tool is made.
    void (*configure)(InteractionToolBehaviourSettings&);
    glm::vec2 finger;
    bool snapped;
    glm::vec3 point;
};

class Snapping : public ToolTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(Snapping, ThePointClimbsOntoWhatLiesUnderTheFinger) {
    const SnapCase& c = GetParam();
    auto behaviour = std::make_shared<InteractionToolBehaviourSettings>();
    behaviour->objectInteraction = ObjectInteractionType::SnapToObject;
    c.configure(*behaviour);
    InteractionTool& t = MakeTool(behaviour);

    input.PointerDown(0, c.finger);
    Frame();
    EXPECT_EQ(static_cast<bool>(t.SnapHit().collider), c.snapped);
    EXPECT_NEAR(glm::distance(t.ToolTargetPosition(), c.point), 0.0f, 1e-3f)
        << t.ToolTargetPosition().x << " " << t.ToolTargetPosition().y << " " << t.ToolTargetPosition().z;
}

// The box top is at 1.5 m and the default lift is 0.1 m, hence 1.6. The fixed ray's length of 3
// does not count: from 1.9 m it still ends at 1.5, and the 0.25 m lift gives 1.75. For the miss,
// the plane is 3.1 m below the camera; a 60 degree view shows 1.79 m of it from the middle to the
// top edge, and the finger is 250 pixels out where that edge is 480, so 0.932 m.
INSTANTIATE_TEST_SUITE_P(
    Table, Snapping,
    ::testing::Values(SnapCase{"along the camera ray, lifted off the surface along its normal",
                               [](InteractionToolBehaviourSettings&) {},
                               kOnTarget,
                               true,
                               {0, 1.6f, 0}},
                      SnapCase{"offset along a fixed direction instead",
                               [](InteractionToolBehaviourSettings& s) {
                                   s.customOffset = true;
                                   s.customOffsetDirection = {0, 0, 1};
                               },
                               kOnTarget,
                               true,
                               {0, 1.5f, 0.1f}},
                      SnapCase{"along a fixed ray from the point on the plane",
                               [](InteractionToolBehaviourSettings& s) {
                                   s.customSnapRay = true;
                                   s.customSnapRayDirection = {0, -3, 0};
                                   s.snapOffset = 0.25f;
                               },
                               kOnTarget,
                               true,
                               {0, 1.75f, 0}},
                      SnapCase{"nothing under the finger stays on the plane with an empty hit",
                               [](InteractionToolBehaviourSettings&) {},
                               kOffTarget,
                               false,
                               {0.9322f, 1.9f, 0}}),
    [](const auto& info) { return testing_support::CaseName(info.param.what); });

TEST_F(ToolTest, DisablingAMovingToolEndsItsTouchAndAllHitsAreCollectedWhenAsked) {
    auto behaviour = std::make_shared<InteractionToolBehaviourSettings>();
    behaviour->getAllInteractionHits = true;
    // A thin ray gives exact points, the box tops at 1.5 and -0.5 m, which a sphere's width could
    // alter.
    behaviour->useSphereCast = false;
    eng::SceneObject& second = world.CreateObject("SecondBox");
    second.SetPosition({0, -1, 0});
    second.AddComponent<eng::BoxCollider>();
    InteractionTool& t = MakeTool(behaviour);
    Record(t);

    input.PointerDown(0, kOnTarget);
    Frames(6);
    ASSERT_TRUE(t.IsInteracting());
    // The second box lies right under the first, so the ray runs through both. The hits come
    // nearest first, and the single hit is the nearest of them.
    ASSERT_EQ(t.InteractionHits().size(), 2u);
    EXPECT_NEAR(t.InteractionHits()[0].point.y, 1.5f, 1e-4f);
    EXPECT_NEAR(t.InteractionHits()[1].point.y, -0.5f, 1e-4f);
    EXPECT_NEAR(t.InteractionHit().point.y, 1.5f, 1e-4f);

    log.clear();
    t.SetEnabled(false);
    // The events are raised inside SetEnabled, before any further frame, so they still carry frame
    // number 6. Their order is that of a release on target.
    EXPECT_EQ(log, (std::vector<std::string>{"6 StopInteraction", "6 ExitTarget", "6 StopMoving"}));
    EXPECT_FALSE(t.IsMoving());
    t.SetEnabled(true);
    Frame();
    EXPECT_FALSE(t.IsMoving()) << "a finger still down does not restart it";
}

}  // namespace
}  // namespace kurlos::test
