// --safe-area: the desktop window lays the screens out over all of itself, or as a phone with a
// notch and rounded corners would.

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/temp_dir.h"

namespace {

// The gameplay screen's safe-area panel after a few frames, in canvas units.
eng::Rect SafePanel(kurlos::SimDevice phone) {
    testing_support::TempDir data;
    kurlos::Options o;
    o.headless = true;
    o.frames = 3;
    o.dataDir = data.Path().string();
    o.safeArea = phone;
    kurlos::GameApp app(o);
    EXPECT_EQ(app.Run(), 0);
    eng::World* world = app.GetWorld();
    eng::SceneObject* panel = world ? world->ActiveScene().Find("Screens/GameplayUI/SafeArea") : nullptr;
    auto* rect = panel ? panel->GetComponent<eng::ui::RectTransform>() : nullptr;
    EXPECT_TRUE(rect);
    return rect ? rect->CanvasRect() : eng::Rect{};
}

TEST(SafeAreaFlag, TheWindowIsAllSafeUnlessAPhoneIsSimulated) {
    const eng::Rect whole = SafePanel(kurlos::SimDevice::None);
    EXPECT_FLOAT_EQ(whole.y, 0.0f);
    EXPECT_FLOAT_EQ(whole.height, 1920.0f);
    const eng::Rect notch = SafePanel(kurlos::SimDevice::iPhoneX);
    EXPECT_NEAR(notch.y, 1920.0f * 132.0f / 2436.0f, 0.5f) << "below the notch";
    EXPECT_NEAR(notch.y + notch.height, 1920.0f * (1.0f - 102.0f / 2436.0f), 0.5f) << "above the home bar";
}

}  // namespace
