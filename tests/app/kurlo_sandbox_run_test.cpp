// The kurlo sandbox as the app opens it: the level's customer and screens make way, the bot combs
// every cluster of the sandbox's customer to its curl through the finger input, its buttons turn
// the camera and close it, and closing gives the level back its customer and screens.

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/find_buttons.h"
#include "game/character/character.h"
#include "game/sandbox/kurlo_sandbox.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(KurloSandboxRun, TheBotCurlsEveryClusterAndClosingGivesTheLevelBack) {
    testing_support::TempDir data;
    kurlos::Options o;
    o.headless = true;
    o.sandbox = true;
    o.dataDir = (data.Path() / "data").string();
    o.seed = 3;
    o.width = 270;
    o.height = 480;
    kurlos::GameApp app(o);
    ASSERT_EQ(app.Run(), 0);

    eng::World& world = *app.GetWorld();
    kurlos::KurloSandbox* sandbox = kurlos::KurloSandbox::Instance();
    ASSERT_NE(sandbox, nullptr);
    const std::vector<kurlos::KurlosAnimation*> clusters = sandbox->Clusters();
    ASSERT_FALSE(clusters.empty());
    for (kurlos::KurlosAnimation* cluster : clusters) EXPECT_TRUE(cluster->IsCompleted());
    kurlos::Character* levelCustomer = nullptr;
    for (kurlos::Character* c : world.FindObjectsOfType<kurlos::Character>(true))
        if (c != sandbox->Customer()) levelCustomer = c;
    ASSERT_NE(levelCustomer, nullptr);
    EXPECT_FALSE(levelCustomer->Owner().ActiveSelf()) << "out of the head cameras' way";
    for (eng::ui::Canvas* canvas : world.FindObjectsOfType<eng::ui::Canvas>())
        if (canvas->Owner().Name() == "GameplayUI") {
            EXPECT_FALSE(canvas->Enabled());
        }

    // Its buttons, tapped as a finger would: a side camera, then close.
    auto tap = [&](const std::string& name) {
        for (const eng::ui::ButtonOnScreen& b : eng::ui::FindButtons(world)) {
            if (!b.reachable || b.path.find("[KurloSandbox]/Interface/SafeArea/" + name) == std::string::npos)
                continue;
            eng::Input::Current()->PointerDown(0, b.center);
            eng::Input::Current()->PointerUp(0, b.center);
            world.Tick(1.0f / 60.0f);
            eng::Input::Current()->EndFrame();
            world.Tick(1.0f / 60.0f);
            return true;
        }
        return false;
    };
    ASSERT_TRUE(tap("Left"));
    EXPECT_EQ(sandbox->Showing(), kurlos::SandboxCamera::Left);
    ASSERT_TRUE(tap("Close"));
    EXPECT_EQ(kurlos::KurloSandbox::Instance(), nullptr);
    EXPECT_TRUE(levelCustomer->Owner().ActiveSelf());
    bool gameplayShown = false;
    for (eng::ui::Canvas* canvas : world.FindObjectsOfType<eng::ui::Canvas>())
        if (canvas->Owner().Name() == "GameplayUI") gameplayShown = canvas->Enabled();
    EXPECT_TRUE(gameplayShown);
}

}  // namespace
