/*
 * Drives a scroll view with a simulated finger and frames and watches the content's vertical
 * offset. SetUp builds the tree and fixes the time step, Drag feeds pointer moves with one world
 * tick per frame, and Offset reads the result from the content's anchored position. Scrolling
 * towards the end makes the offset negative; its limits are 0 and viewport height minus content
 * height, here 400 - 1000 = -600.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::ui {
namespace {

// A 400-unit viewport over a 1000-unit column of content at (0, 0).
class Scrolling : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A fixed frame length lets the tests call Tick(0.0f) and still work out speeds from the
        // units moved per frame.
        world.Time().fixedStep = 1.0f / 60.0f;
        Canvas& canvas = MakeCanvas("Canvas");
        SceneObject& viewport = Box(canvas.Owner(), "Viewport", 0, 0, 400, 400);
        viewport.AddComponent<Mask>();
        SceneObject& list = Box(viewport, "Content", 0, 0, 400, 1000, false);
        content = list.GetComponent<RectTransform>();
        item = &Box(list, "Item", 0, 0, 400, 100).AddComponent<Button>();
        scroll = &viewport.AddComponent<ScrollView>();
        scroll->Content = content;
    }
    float Offset() const { return content->AnchoredPosition.y; }
    // Drags the finger by `units` (canvas units) over `frames` frames.
    void Drag(float units, int frames, bool release = true) {
        glm::vec2 at = Px(200, 300);
        input.PointerDown(0, at);
        for (int i = 0; i < frames; ++i) {
            // One canvas unit is half a pixel on this screen. A drag of -120 over 6 frames
            // therefore moves 20 units, or 10 pixels, before each tick.
            at.y += units * 0.5f / static_cast<float>(frames);
            input.PointerMove(0, at);
            world.Tick(0.0f);
            input.EndFrame();
        }
        if (release) input.PointerUp(0, at);
        input.EndFrame();
    }

    RectTransform* content = nullptr;
    Button* item = nullptr;
    ScrollView* scroll = nullptr;
};

TEST_F(Scrolling, TheContentFollowsTheFingerAndIsClamped) {
    int clicks = 0;
    item->OnClick.Subscribe([&] { ++clicks; });
    Drag(-200, 4, false);
    EXPECT_FLOAT_EQ(Offset(), -200.0f) << "the threshold distance is not lost";
    EXPECT_EQ(content->AnchoredPosition.x, 0.0f) << "horizontal scrolling is off";
    // The finger is now 1200 units above where it went down, twice the room there is. No Tick
    // follows, so the move itself has to update and clamp the offset.
    input.PointerMove(0, Px(200, -900));
    EXPECT_FLOAT_EQ(Offset(), -600.0f) << "the bottom of the content stops at the bottom of the viewport";
    input.PointerMove(0, Px(200, 2000));
    EXPECT_FLOAT_EQ(Offset(), 0.0f) << "and the top at the top";
    input.PointerUp(0, Px(200, 2000));
    EXPECT_EQ(clicks, 0) << "a drag is not a click";
}

TEST_F(Scrolling, AFlingCoastsSlowerAndSlowerThenStops) {
    scroll->DecelerationRate = 0.5f;
    Drag(-120, 6);  // 20 units a frame: 1200 units a second
    const float released = Offset();
    const float speed = scroll->Velocity().y;
    EXPECT_LT(speed, -600.0f);
    world.Tick(0.0f);
    const float first = Offset() - released;
    world.Tick(0.0f);
    const float second = Offset() - released - first;
    EXPECT_LT(first, 0.0f);
    EXPECT_LT(std::abs(second), std::abs(first)) << "slowing down";
    // The cap of 600 frames, ten seconds, makes a coast that never ends fail the next check and
    // not hang the test.
    for (int i = 0; i < 600 && scroll->Velocity() != glm::vec2(0.0f); ++i) world.Tick(0.0f);
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
    EXPECT_GE(Offset(), -600.0f);
    const float resting = Offset();
    world.Tick(0.0f);
    EXPECT_EQ(Offset(), resting);
}

TEST_F(Scrolling, AFlingIntoTheEdgeStopsThere) {
    scroll->DecelerationRate = 0.9f;
    // 100 units a frame is 6000 a second with only 300 units left, so the fling meets the limit
    // while still fast.
    Drag(-300, 3);
    for (int i = 0; i < 120; ++i) world.Tick(0.0f);
    EXPECT_FLOAT_EQ(Offset(), -600.0f);
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
}

TEST_F(Scrolling, ContentThatFitsItsItemsScrollsAsFarAsTheItemsReach) {
    auto& column = content->Owner().AddComponent<VerticalLayoutGroup>();
    column.FitContent = true;
    column.Spacing = 20;
    column.Padding = {0, 10, 0, 10};
    for (int i = 0; i < 5; ++i) Box(content->Owner(), "More" + std::to_string(i), 0, 0, 400, 100);
    // Six items of 100, five gaps of 20 and 20 of padding: 720 units, 320 more than the viewport.
    world.FindObjectOfType<Canvas>()->BuildNodes({540, 960});
    EXPECT_FLOAT_EQ(content->CanvasRect().height, 720.0f);
    // Asks for far more than there is. The limit has to come from the fitted height, since the
    // 1000 units set in SetUp would allow -600.
    scroll->ScrollBy({0, -1000});
    EXPECT_FLOAT_EQ(Offset(), -320.0f);
}

}  // namespace
}  // namespace eng::ui
