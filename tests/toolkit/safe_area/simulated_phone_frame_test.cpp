#include "toolkit/safe_area/simulated_phone_frame.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace kurlos {
namespace {

class SimulatedPhoneFrameTest : public eng::ui::test::UiTest {};

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The black the frame draws and the safe area of the same phone agree: the notch covers only what
// the safe area leaves out, on its own edge, and the corners sit in the screen's corners.
TEST_F(SimulatedPhoneFrameTest, TheNotchCoversOnlyWhatTheSafeAreaLeavesOut) {
    const glm::vec2 screen(540, 960);
    for (SimDevice phone :
         {SimDevice::iPhoneX, SimDevice::iPhoneXsMax, SimDevice::Pixel3XL_LSL, SimDevice::Pixel3XL_LSR}) {
        SCOPED_TRACE(static_cast<int>(phone));
        eng::SceneObject& o = world.CreateObject("[SimulatedPhone]");
        auto& frame = o.AddComponent<SimulatedPhoneFrame>();
        frame.Phone = phone;
        world.Tick(1.0f / 60.0f);
        const eng::Rect safe = SimulatedSafeArea(phone, screen);
        const eng::Rect notch = eng::ui::ScreenRectOf(*o.FindDeep("Notch"));
        const eng::Rect onScreen{0, 0, screen.x, screen.y};
        EXPECT_TRUE(Overlap(notch, onScreen)) << "the notch shows";
        EXPECT_FALSE(Overlap(notch, safe)) << "and covers nothing the layout may use";
        const eng::Rect bottomRight = eng::ui::ScreenRectOf(*o.FindDeep("BottomRight"));
        EXPECT_NEAR(bottomRight.x + bottomRight.width, screen.x, 0.01f);
        EXPECT_NEAR(bottomRight.y + bottomRight.height, screen.y, 0.01f);
        o.Destroy();
        world.Tick(1.0f / 60.0f);
    }
}

}  // namespace
}  // namespace kurlos
