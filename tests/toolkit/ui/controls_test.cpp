/*
 * Tests three small controls in a ticking UI world: a message that fades out, a group of tabs and
 * a layout group that freezes. Each control is wired while its object is inactive, and activating
 * the object lets it start with its fields and children in place. The tests then advance frames or
 * press buttons and read the result from the canvas, the panels, the sprites or the rectangles.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/toolkit/ui/ui_pieces_fixture.h"
#include "toolkit/ui/auto_dispose_message.h"
#include "toolkit/ui/frozen_layout_groups.h"
#include "toolkit/ui/tab_group.h"

namespace kurlos {
namespace {

class ControlsTest : public test::UiPiecesTest {};

TEST_F(ControlsTest, AFadedMessageLeftOnScreenDoesNotCatchTouches) {
    eng::SceneObject& screen = Layer("Screen");
    int clicks = 0;
    eng::ui::Button& play = ButtonAt(screen, "Play", 440, 900);
    play.OnClick.Subscribe([&] { ++clicks; });

    eng::SceneObject& o = Layer("Message");
    o.SetActive(false);
    eng::SceneObject& text = Box(o, "Text", 0, 800, 1080, 400);  // its backdrop covers the button
    text.AddComponent<eng::ui::UIText>();
    auto& message = o.AddComponent<AutoDisposeMessage>();
    message.messageText = text.GetComponent<eng::ui::UIText>();
    o.SetActive(true);
    Frames(1);

    message.Show("Unlock at day 3");
    EXPECT_EQ(message.messageText->Text, "Unlock at day 3");
    EXPECT_EQ(o.GetComponent<eng::ui::Canvas>()->SortOrder(), 1000);
    // 150 frames are 2.5 seconds, by which time the message must have faded out completely.
    Frames(150);
    EXPECT_FLOAT_EQ(o.GetComponent<eng::ui::CanvasGroup>()->Alpha, 0.0f);
    EXPECT_TRUE(o.GetComponent<eng::ui::Canvas>()->Enabled()) << "left on, transparent";
    // The text box spans y 800 to 1200 and the button y 900 to 1000, so the tap lands under the
    // message's canvas, which sorts at 1000. The click counts only if the transparent message lets
    // it through.
    Tap(Centre(play.Owner()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, TabsWithFewerPanelsShowWhatExistsAndLogTheMismatchOnce) {
    eng::SceneObject& screen = Layer("Screen");
    eng::SceneObject& group = Box(screen, "Tabs", 0, 0, 1080, 1920, false);
    group.SetActive(false);
    auto& tabs = group.AddComponent<TabGroup>();
    tabs.SelectedTabBackground = "ui/tab_selected.png";
    tabs.DeselectedTabBackground = "ui/tab.png";
    std::vector<eng::ui::Button*> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(&ButtonAt(group, "Tab" + std::to_string(i), 40.0f + 340.0f * i, 100));
        buttons.back()->Owner().AddComponent<TabButton>();
    }
    std::vector<TabPanel*> panels;
    // Two panels for three buttons make the mismatch, and leave the last tab without a panel.
    for (int i = 0; i < 2; ++i)
        panels.push_back(
            &Box(group, "Panel" + std::to_string(i), 0, 300, 1080, 1000).AddComponent<TabPanel>());
    int shown1 = 0;
    panels[1]->OnShow.Subscribe([&] { ++shown1; });

    // The capture starts before activation, because that is when the mismatch is logged.
    eng::LogCapture log;
    group.SetActive(true);
    Frames(1);
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Error,
                     "The number of tab buttons and panels does not match. TabButtons(3) - TabPanel(2)"));
    EXPECT_EQ(tabs.SelectedTab(), 0);
    EXPECT_TRUE(panels[0]->Owner().ActiveSelf());
    EXPECT_FALSE(panels[1]->Owner().ActiveSelf());
    EXPECT_EQ(buttons[0]->GetComponent<eng::ui::UIImage>()->Sprite, "ui/tab_selected.png");

    // Invoking the event directly selects the tab without going through a touch.
    buttons[1]->OnClick.Invoke();
    EXPECT_EQ(shown1, 1);
    EXPECT_FALSE(panels[0]->Owner().ActiveSelf());
    // Selecting a tab without a panel must still hide the previous panel and move the highlight.
    buttons[2]->OnClick.Invoke();  // no panel of its own
    EXPECT_EQ(tabs.SelectedTab(), 2);
    EXPECT_FALSE(panels[0]->Owner().ActiveSelf());
    EXPECT_FALSE(panels[1]->Owner().ActiveSelf());
    EXPECT_EQ(buttons[2]->GetComponent<eng::ui::UIImage>()->Sprite, "ui/tab_selected.png");
    EXPECT_EQ(buttons[1]->GetComponent<eng::ui::UIImage>()->Sprite, "ui/tab.png");
    group.SetActive(false);
    group.SetActive(true);
    Frames(1);
    EXPECT_EQ(tabs.SelectedTab(), 0) << "enabling selects the first tab again";
    // The count covers both activations, so enabling the group again must not repeat the error.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

TEST_F(ControlsTest, AFreezingLayoutGroupLaysOutOnceAndThenLeavesItsChildrenAlone) {
    eng::SceneObject& screen = Layer("Screen");
    eng::SceneObject& list = Box(screen, "List", 0, 0, 1080, 600, false);
    list.SetActive(false);
    auto& group = list.AddComponent<QMVerticalLayoutGroup>();
    group.DisableInPlayMode = true;
    group.Spacing = 10;
    eng::SceneObject& a = Box(list, "A", 0, 0, 100, 50);
    eng::SceneObject& b = Box(list, "B", 0, 0, 100, 50);
    list.SetActive(true);
    Frames(2);
    EXPECT_FALSE(group.Enabled());
    const eng::Rect placed = b.GetComponent<eng::ui::RectTransform>()->CanvasRect();
    // A is 50 high and the spacing is 10, so B starts at 60.
    EXPECT_FLOAT_EQ(placed.y, 60.0f);
    Box(list, "C", 0, 0, 100, 50);
    // A layout that skips hidden children would now move B up to 0. B staying at 60 shows that the
    // group no longer touches it.
    a.SetActive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(b.GetComponent<eng::ui::RectTransform>()->CanvasRect().y, placed.y) << "frozen";
}

}  // namespace
}  // namespace kurlos
