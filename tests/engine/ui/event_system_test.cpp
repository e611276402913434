/*
 * Feeds pointer input into small canvas trees and checks which object hears what, and in what
 * order. In the first half, recorders on the objects append to one log owned by the fixture, so a
 * single vector shows the order across objects; the button tests count callbacks and read button
 * state instead. Layouts are in canvas units and Px halves them to pixels, while taps, drag
 * distances and reported centres are in pixels. Handlers run inside the input calls, so a test can
 * check right after a tap; world ticks appear only where frames matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/find_buttons.h"
#include "engine/ui/mask.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/case_name.h"

namespace eng::ui {
namespace {

// Writes every event it receives into a shared log as "<object>:<event>".
class Recorder final : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
    KURLOS_COMPONENT(Recorder, Component)

public:
    // Must be set before the first event arrives, because Note uses it without a check. Record
    // does both steps, so tests add recorders through it.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

private:
    void Note(const char* what) { log->push_back(Owner().Name() + ":" + what); }
};

// The fixture owns the log and the recorders only point at it, so entries from all objects in a
// test land in one sequence. Clearing it starts a new step without rebuilding the tree.
class Events : public test::UiTest {
protected:
    Recorder& Record(SceneObject& o) {
        auto& r = o.AddComponent<Recorder>();
        r.log = &log;
        return r;
    }
    std::vector<std::string> log;
};

// The canvas's sort order decides first, then the order of siblings within it: High is created
// after Low, so it wins where they overlap. High spans 100 to 300 and Low 0 to 200, so 150 is in
// both, 50 only in Low, and 350 in neither, which leaves Under on the back canvas.
TEST_F(Events, TheLastDrawnElementOfTheTopmostCanvasIsHit) {
    Canvas& back = MakeCanvas("Back", 0);
    Canvas& front = MakeCanvas("Front", 5);
    Record(Box(back.Owner(), "Under", 0, 0, 400, 400));
    Record(Box(front.Owner(), "Low", 0, 0, 200, 200));
    Record(Box(front.Owner(), "High", 100, 100, 200, 200));
    Tap(Px(150, 150));  // all three overlap here
    Tap(Px(50, 50));    // Low and Under
    Tap(Px(350, 350));  // Under only
    EXPECT_EQ(log, (std::vector<std::string>{"High:down", "High:up", "High:click", "Low:down", "Low:up",
                                             "Low:click", "Under:down", "Under:up", "Under:click"}));

    log.clear();
    // 10 beats the front canvas's 5, so Under now wins at the very point where High won before.
    back.SetSortOrder(10);  // now the back canvas draws last
    Tap(Px(150, 150));
    EXPECT_EQ(log.front(), "Under:down");
}

TEST_F(Events, ANestedCanvasSortsByItsOwnOrderOnlyWhenItOverridesSorting) {
    Canvas& screen = MakeCanvas("Screen", 0);
    Canvas& middle = MakeCanvas("Middle", 5);
    Record(Box(middle.Owner(), "Hud", 0, 0, 400, 400));
    // Made without an image, so the holder offers nothing to hit itself and only Dialog can answer
    // for the nested canvas.
    SceneObject& holder = Box(screen.Owner(), "Popup", 0, 0, 400, 400, false);
    auto& popup = holder.AddComponent<Canvas>();
    Record(Box(holder, "Dialog", 0, 0, 400, 400));
    Tap(Px(100, 100));
    EXPECT_EQ(log.front(), "Hud:down") << "part of the screen canvas, below the middle one";

    log.clear();
    // Until now Dialog sorted with Screen at 0, below Middle's 5. With the override on, its own
    // order of 10 counts and lifts it above Hud.
    popup.SetOverrideSorting(true);
    popup.SetSortOrder(10);
    Tap(Px(100, 100));
    EXPECT_EQ(log.front(), "Dialog:down");

    log.clear();
    // Overriding the sorting does not detach the nested canvas: switching off the outer one takes
    // Dialog out of hit testing too, although popup itself is still enabled.
    screen.SetEnabled(false);
    Tap(Px(100, 100));
    EXPECT_EQ(log.front(), "Hud:down") << "hidden with the canvas it sits in";
}

// One change to the top element and the first log entry it should lead to. setUp is a plain
// function pointer, so the lambdas in the table cannot capture and work only through `top`, which
// already has its image and recorder.
struct BlockCase {
    const char* what;
    void (*setUp)(SceneObject& top);
    const char* expectedFirst;
};

class Blocking : public Events, public ::testing::WithParamInterface<BlockCase> {};

// Top covers Bottom exactly, so the first entry tells whether Top took the pointer or let it
// through. The log is asserted non-empty first because front() on an empty vector is undefined.
TEST_P(Blocking, ElementsThatLetPointersThroughAreSkipped) {
    Canvas& canvas = MakeCanvas("Canvas");
    Record(Box(canvas.Owner(), "Bottom", 0, 0, 400, 400));
    SceneObject& top = Box(canvas.Owner(), "Top", 0, 0, 400, 400);
    Record(top);
    GetParam().setUp(top);
    Tap(Px(200, 200));
    ASSERT_FALSE(log.empty()) << GetParam().what;
    EXPECT_EQ(log.front(), GetParam().expectedFirst) << GetParam().what;
}

// The `what` text also becomes the test's name through CaseName, so each row needs a text that
// stays distinct there.
INSTANTIATE_TEST_SUITE_P(
    Table, Blocking,
    ::testing::Values(
        BlockCase{"plain image blocks", [](SceneObject&) {}, "Top:down"},
        BlockCase{"transparent image still blocks",
                  [](SceneObject& o) { o.GetComponent<UIImage>()->Color.a = 0.0f; }, "Top:down"},
        BlockCase{"not a raycast target",
                  [](SceneObject& o) { o.GetComponent<UIImage>()->RaycastTarget = false; }, "Bottom:down"},
        BlockCase{"group lets pointers through",
                  [](SceneObject& o) { o.AddComponent<CanvasGroup>().BlocksRaycasts = false; },
                  "Bottom:down"},
        BlockCase{"non-interactable group still blocks",
                  [](SceneObject& o) { o.AddComponent<CanvasGroup>().Interactable = false; }, "Top:down"},
        BlockCase{"graphic switched off",
                  [](SceneObject& o) { o.GetComponent<UIImage>()->SetEnabled(false); }, "Bottom:down"},
        BlockCase{"object inactive", [](SceneObject& o) { o.SetActive(false); }, "Bottom:down"},
        BlockCase{"scaled down about its top-left pivot to 160 units",
                  [](SceneObject& o) {
                      // Box puts the pivot at the top-left, so 400 units shrink to 0 to 160 and
                      // the tap at 200 misses. About a centre pivot the element would span 120 to
                      // 280 and still be hit.
                      o.SetLocalScale({0.4f, 0.4f, 1.0f});
                  },
                  "Bottom:down"}),
    [](const auto& info) { return testing_support::CaseName(info.param.what); });

// Panel has no image, so only Child could block here. The tap reaching Bottom shows that the
// group's setting is inherited by descendants.
TEST_F(Events, AGroupThatLetsPointersThroughDoesSoForItsWholeSubtree) {
    Canvas& canvas = MakeCanvas("Canvas");
    Record(Box(canvas.Owner(), "Bottom", 0, 0, 400, 400));
    SceneObject& panel = Box(canvas.Owner(), "Panel", 0, 0, 400, 400, false);
    panel.AddComponent<CanvasGroup>().BlocksRaycasts = false;
    Record(Box(panel, "Child", 0, 0, 100, 100));
    Tap(Px(50, 50));
    EXPECT_EQ(log.front(), "Bottom:down");
}

// The hit lands on Label, which has no handlers, and the events climb to Parent, which has no
// image. Press and release both resolve to Parent, so the click is raised there as well.
TEST_F(Events, HandlersAreFoundFromTheHitUpwards) {
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject& parent = Box(canvas.Owner(), "Parent", 0, 0, 400, 400, false);
    Record(parent);
    Box(parent, "Label", 0, 0, 400, 100);  // an image with no handlers of its own
    Tap(Px(10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"Parent:down", "Parent:up", "Parent:click"}));
}

// Item spans 150 to 350 vertically but the viewport ends at 200. The tap at 180 is inside both;
// the one at 300 is inside Item alone and must leave no entry.
TEST_F(Events, MasksClipHitsAndDisabledCanvasesTakeNone) {
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject& viewport = Box(canvas.Owner(), "Viewport", 0, 0, 200, 200, false);
    viewport.AddComponent<Mask>();
    Record(Box(viewport, "Item", 0, 150, 200, 200));  // half of it scrolled out of view
    Tap(Px(100, 180));
    Tap(Px(100, 300));
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "Item:up", "Item:click"}));
    EXPECT_TRUE(IsPointerOverUI(world, Px(100, 180)));
    EXPECT_FALSE(IsPointerOverUI(world, Px(100, 300)));
    canvas.SetEnabled(false);
    EXPECT_FALSE(IsPointerOverUI(world, Px(100, 180)));
}

// The distance is added after Px has converted the start point, so it is in screen pixels, not
// canvas units.
struct DragCase {
    float distance;  // pixels the finger moves before release
    std::vector<std::string> expected;
};

class ClickOrDrag : public Events, public ::testing::WithParamInterface<DragCase> {};

// The finger moves in two steps, half the distance and then all of it, measured from the press.
// For 10 the step to 5 does nothing and the step to 10 raises begin and drag together; for 40 the
// step to 20 already starts the drag, so a second drag follows. List records too, yet stays silent
// because the nearer Item handles everything.
TEST_P(ClickOrDrag, ADragBeyondTheThresholdCancelsTheClick) {
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject& list = Box(canvas.Owner(), "List", 0, 0, 1000, 1000, false);
    Record(list);
    Record(Box(list, "Item", 0, 0, 1000, 1000));
    const glm::vec2 start = Px(100, 100);
    input.PointerDown(0, start);
    input.PointerMove(0, start + glm::vec2(0, GetParam().distance * 0.5f));
    input.PointerMove(0, start + glm::vec2(0, GetParam().distance));
    input.PointerUp(0, start + glm::vec2(0, GetParam().distance));
    EXPECT_EQ(log, GetParam().expected);
}

// 9 and 10 pin the threshold from both sides: 10 already counts as a drag. Names use the
// whole-number part of the distance, so 9 and 9.5 would collide.
INSTANTIATE_TEST_SUITE_P(
    Table, ClickOrDrag,
    ::testing::Values(DragCase{0, {"Item:down", "Item:up", "Item:click"}},
                      DragCase{9, {"Item:down", "Item:up", "Item:click"}},
                      DragCase{10, {"Item:down", "Item:begin", "Item:drag", "Item:up", "Item:end"}},
                      DragCase{40,
                               {"Item:down", "Item:begin", "Item:drag", "Item:drag", "Item:up", "Item:end"}}),
    [](const auto& info) { return "Moves" + std::to_string(int(info.param.distance)) + "Pixels"; });

// The release goes to A, where the press began, and not to B under the finger. With no click for
// either, B hears nothing at all.
TEST_F(Events, AClickNeedsTheReleaseOverThePressedElement) {
    Canvas& canvas = MakeCanvas("Canvas");
    Record(Box(canvas.Owner(), "A", 0, 0, 100, 100));
    Record(Box(canvas.Owner(), "B", 300, 0, 100, 100));
    input.PointerDown(0, Px(50, 50));
    input.PointerUp(0, Px(350, 50));  // released over another element without moving
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up"}));
}

// The releases come in the reverse order of the presses, so each finger has to remember its own
// pressed element for both clicks to reach the right object.
TEST_F(Events, FingersAreTrackedSeparately) {
    input.SetMultitouchEnabled(true);
    Canvas& canvas = MakeCanvas("Canvas");
    Record(Box(canvas.Owner(), "A", 0, 0, 100, 100));
    Record(Box(canvas.Owner(), "B", 300, 0, 100, 100));
    input.PointerDown(1, Px(50, 50));
    input.PointerDown(2, Px(350, 50));
    input.PointerUp(2, Px(350, 50));
    input.PointerUp(1, Px(50, 50));
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "B:down", "B:up", "B:click", "A:up", "A:click"}));
}

class Buttons : public test::UiTest {
protected:
    // Box adds the image before the Button, which gives the button something to be hit on and to
    // tint.
    Button& MakeButton(SceneObject& parent, const std::string& name, float x, float y) {
        SceneObject& o = Box(parent, name, x, y, 200, 100);
        return o.AddComponent<Button>();
    }
};

TEST_F(Buttons, OnClickRunsThroughInputAndRespectsInteractability) {
    Canvas& canvas = MakeCanvas("Canvas");
    Button& button = MakeButton(canvas.Owner(), "Play", 100, 100);
    int clicks = 0;
    button.OnClick.Subscribe([&] { ++clicks; });

    input.PointerDown(0, Px(150, 150));
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(button.Owner().GetComponent<UIImage>()->StateTint, button.PressedColor);
    EXPECT_TRUE(events->IsPointerOverUI(0));
    input.PointerUp(0, Px(150, 150));
    input.EndFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(button.Owner().GetComponent<RectTransform>()->FeedbackScale, 1.0f);

    button.Interactable = false;
    Tap(Px(150, 150));
    auto& group = canvas.Owner().AddComponent<CanvasGroup>();
    button.Interactable = true;
    group.Interactable = false;
    Tap(Px(150, 150));
    // Covers both blocked taps: the first with the button itself off, the second with the button
    // on but its group off. The count is still 1 from the earlier press.
    EXPECT_EQ(clicks, 1);
    group.Interactable = true;
    Tap(Px(150, 150));
    EXPECT_EQ(clicks, 2);
}

// The click handler disables the canvas during the release, so a fresh hit test would find no UI
// there. The event system must still answer from the press, or code asking in the next tick would
// take the tap as one outside the UI.
TEST_F(Buttons, ATapOnAButtonThatHidesItsScreenStillCountsAsUiThroughTheNextFrame) {
    Canvas& canvas = MakeCanvas("Canvas");
    Button& close = MakeButton(canvas.Owner(), "Close", 100, 100);
    close.OnClick.Subscribe([&] { canvas.SetEnabled(false); });
    world.Tick(0.016f);
    input.PointerDown(0, Px(150, 150));
    input.PointerUp(0, Px(150, 150));
    EXPECT_FALSE(canvas.Enabled());
    world.Tick(0.016f);  // the frame that sees the release
    EXPECT_TRUE(events->IsPointerOverUI(0));
    EXPECT_TRUE(events->IsPointerOverUI());
    input.EndFrame();
    world.Tick(0.016f);
    world.Tick(0.016f);
    EXPECT_FALSE(events->IsPointerOverUI(0)) << "forgotten once the release is old";
    // A new press is tested afresh against what is visible now, so the remembered tap at the same
    // point does not carry over.
    input.PointerDown(0, Px(150, 150));
    EXPECT_FALSE(events->IsPointerOverUI(0)) << "the screen is hidden now";
}

TEST_F(Buttons, TheFinderGivesTapPointsThatPressTheRealButtons) {
    Canvas& canvas = MakeCanvas("Canvas");
    Button& play = MakeButton(canvas.Owner(), "Play", 100, 100);
    Button& shop = MakeButton(canvas.Owner(), "Shop", 100, 400);
    Button& off = MakeButton(canvas.Owner(), "Off", 100, 700);
    off.Interactable = false;
    MakeButton(canvas.Owner(), "Faded", 100, 1000).Owner().AddComponent<CanvasGroup>().Alpha = 0.0f;
    Canvas& popup = MakeCanvas("Popup", 10);
    Box(popup.Owner(), "Dimmer", 0, 350, 1080, 200);  // covers the shop button

    // Off is left out as not interactable and Faded because its group has alpha 0. Shop is listed
    // but unreachable: its centre at y 450 lies under the dimmer, which spans 350 to 550 on a
    // higher canvas.
    const auto found = FindButtons(world);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].path, "Canvas/Play");
    EXPECT_EQ(found[0].center, Px(200, 150));
    EXPECT_TRUE(found[0].reachable);
    EXPECT_EQ(found[1].button, &shop);
    EXPECT_FALSE(found[1].reachable) << "under the pop-up's dimmer";

    int clicks = 0;
    play.OnClick.Subscribe([&] { ++clicks; });
    // The centre is already in pixels, (100, 75) for Play, so it goes to Tap without Px.
    Tap(found[0].center);
    EXPECT_EQ(clicks, 1);
}

// A button slid off the side of the screen (the styling controls between phases) is out of a
// finger's reach, even though a pointer event at its centre would still find it.
TEST_F(Buttons, AButtonOffTheScreenIsOutOfReach) {
    Canvas& canvas = MakeCanvas("Canvas");
    // Reach depends on the button's centre against the 1080x1920 canvas. The centres are x 1300, y
    // 2050 and x -300 for the first three, all outside; Edge runs from 950 to 1150 but is centred
    // at 1050. Buttons out of reach are still listed.
    MakeButton(canvas.Owner(), "Beside", 1200, 100);
    MakeButton(canvas.Owner(), "Below", 100, 2000);
    MakeButton(canvas.Owner(), "Behind", -400, 100);
    MakeButton(canvas.Owner(), "Edge", 950, 100);  // partly off, its centre still on the screen
    const auto found = FindButtons(world);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_FALSE(found[0].reachable);
    EXPECT_FALSE(found[1].reachable);
    EXPECT_FALSE(found[2].reachable);
    EXPECT_TRUE(found[3].reachable);
}

TEST_F(Buttons, ATriggerRaisesPointerEventsToListeners) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& trigger = Box(canvas.Owner(), "Background", 0, 0, 1080, 1920).AddComponent<EventTrigger>();
    int clicks = 0;
    trigger.PointerClick.Subscribe([&](const PointerEventData& e) {
        ++clicks;
        EXPECT_EQ(e.position, Px(500, 500));
    });
    Tap(Px(500, 500));
    // Also proves that the listener ran; otherwise the position check inside it would be skipped
    // unnoticed.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace eng::ui
