/*
 * Exercises touch input filtered by the safe area, and the panel that follows that area. The first
 * test simulates a notched phone, then sends one press and release per case through the input and
 * compares what the filter reports in each frame. The second test reads the panel's rectangle
 * first with a device provider and then with a simulated phone. In both, a change to the area's
 * source is followed by a refresh before anything is measured.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"
#include "toolkit/safe_area/safe_area.h"
#include "toolkit/safe_area/safe_area_input.h"

namespace kurlos {
namespace {

class SafeAreaInputTest : public eng::ui::test::UiTest {};

TEST_F(SafeAreaInputTest, MouseDownCountsOnlyPressesInsideTheSafeAreaAndOffTheUIWhenAsked) {
    SafeAreaInput* touches = SafeAreaInput::CreateIfDoesntExist(false);
    ASSERT_NE(touches, nullptr);
    ASSERT_NE(touches->SafeArea.Get(), nullptr);
    auto* area = touches->SafeArea->GetComponent<SafeArea>();
    area->Sim = SimDevice::iPhoneX;  // the top 132/2436 of the screen is the notch
    area->Refresh();

    eng::ui::Canvas& ui = MakeCanvas("Screen");
    // The notch is 132/2436 of 1920, about 104 canvas units. The bar runs to 300, so y = 20 is in
    // the notch and y = 200 is inside the safe area, yet both are over the UI.
    Box(ui.Owner(), "TopBar", 0, 0, 1080, 300);  // covers the notch and a strip below it

    struct Case {
        const char* what;
        glm::vec2 at;  // canvas units
        bool notOverUI;
        bool down;
    };
    const Case cases[] = {
        {"inside, off the UI, flag set", {540, 1000}, true, true},
        {"inside, off the UI, flag clear", {540, 1000}, false, true},
        {"inside, over the UI, flag set", {540, 200}, true, false},
        {"inside, over the UI, flag clear", {540, 200}, false, true},
        {"in the notch, over the UI, flag set", {540, 20}, true, false},
        {"in the notch, over the UI, flag clear", {540, 20}, false, false},
        {"under the home bar, off the UI, flag set", {540, 1910}, true, false},
        {"under the home bar, off the UI, flag clear", {540, 1910}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input.PointerDown(0, Px(c.at.x, c.at.y));
        EXPECT_EQ(touches->MouseDown(c.notOverUI), c.down);
        EXPECT_FALSE(touches->MouseUp(c.notOverUI));
        EXPECT_EQ(touches->MousePosition(), Px(c.at.x, c.at.y));
        // Ending the frame turns the press into a held finger, which must no longer count as going
        // down.
        input.EndFrame();
        EXPECT_FALSE(touches->MouseDown(c.notOverUI)) << "only in the frame it went down";
        input.PointerUp(0, Px(c.at.x, c.at.y));
        EXPECT_EQ(touches->MouseUp(c.notOverUI), c.down);
        // The release has to be over before the next case presses the same pointer.
        input.EndFrame();
    }
}

TEST_F(SafeAreaInputTest, ThePanelFollowsTheSafeAreaOfTheDevice) {
    eng::ui::Canvas& canvas = MakeCanvas("Canvas");
    eng::SceneObject& panel = canvas.Owner().CreateChild("Panel");
    panel.AddComponent<eng::ui::RectTransform>();
    auto& area = panel.AddComponent<SafeArea>();
    SafeArea::SetDeviceSafeAreaProvider([](glm::vec2 screen) {
        // The provider works in pixels: 30 are cut from the top and 30 from the bottom.
        return eng::Rect{0, 30, screen.x, screen.y - 60};
    });
    area.Refresh();
    eng::Rect r = panel.GetComponent<eng::ui::RectTransform>()->CanvasRect();
    EXPECT_FLOAT_EQ(r.y, 60.0f) << "30 pixels are 60 canvas units";
    EXPECT_FLOAT_EQ(r.height, 1920.0f - 120.0f);
    area.Sim = SimDevice::Pixel3XL_LSR;
    area.Refresh();
    r = panel.GetComponent<eng::ui::RectTransform>()->CanvasRect();
    EXPECT_FLOAT_EQ(r.y, 0.0f) << "a simulated phone wins over the device";
    EXPECT_NEAR(r.width, 1080.0f * (1.0f - 171.0f / 2960.0f), 0.01f);
    // The provider is static and would otherwise stay in place for later tests.
    SafeArea::SetDeviceSafeAreaProvider(nullptr);
}

}  // namespace
}  // namespace kurlos
