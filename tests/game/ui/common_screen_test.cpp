/*
 * Exercises two pieces of UI in a ticking test world: a money label that counts from one sum to
 * another over several frames, and a button that opens its popup when tapped. Both tests keep the
 * object under test inactive while they add the component and assign its reference, and activate
 * it afterwards, so the reference is in place by then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/common_screen.h"
#include "game/ui/settings_button.h"
#include "tests/engine/ui/ui_fixture.h"
#include "toolkit/ui/popup_manager.h"
#include "toolkit/ui/ui_feedback.h"

namespace kurlos {
namespace {

class CommonScreenTest : public eng::ui::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        world.Time().fixedStep = 0.1f;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(0.1f);
    }
};

TEST_F(CommonScreenTest, CountingMoneyClimbsToTheExactSum) {
    eng::SceneObject& o = MakeCanvas("CommonScreen").Owner();
    auto& label = Box(o, "Money", 0, 0, 300, 100, false).AddComponent<eng::ui::UIText>();
    o.SetActive(false);
    auto& screen = o.AddComponent<CommonScreen>();
    screen.MoneyCounter = label;
    o.SetActive(true);
    screen.SetActive(true);

    eng::SequenceHandle count = screen.StartSequence(screen.CountMoney(120, 345));
    // The first value is written by StartSequence itself, before a frame has passed.
    EXPECT_EQ(label.Text, "120");
    std::vector<int> seen;
    // The cap of 30 frames ends the loop if the count never finishes; the IsRunning check below
    // then fails instead of the test hanging.
    while (count.IsRunning() && seen.size() < 30) {
        Frames(1);
        seen.push_back(std::stoi(label.Text));
    }
    EXPECT_FALSE(count.IsRunning());
    EXPECT_EQ(label.Text, "345");
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]) << "never counts back";
    EXPECT_GT(seen.size(), 3u) << "a count, not a jump";
}

TEST_F(CommonScreenTest, TheSettingsButtonOpensItsPopup) {
    eng::SceneObject& layer = MakeCanvas("Screen").Owner();
    eng::SceneObject& popupObject = MakeCanvas("SettingsPopup").Owner();
    auto& popup = popupObject.AddComponent<Popup>();
    eng::SceneObject& b = Box(layer, "Settings", 0, 0, 200, 200);
    b.SetActive(false);
    b.AddComponent<eng::ui::Button>();
    b.AddComponent<SettingsButton>().popup = popup;
    b.SetActive(true);
    EXPECT_FALSE(popup.IsShown());
    Tap(Px(100, 100));
    EXPECT_TRUE(popup.IsShown());
    popup.Hide();
}

}  // namespace
}  // namespace kurlos
