/*
 * Drives the debug switch by taps and checks three things that must agree: the mode itself, the
 * event raised on a change, and the value kept in the settings store. Taps reach the manager
 * directly through Click or by way of a separate tapper component, and scene objects are expected
 * to follow the resulting mode. The last test covers the money button on its own.
 */
#include "game/flow/debug_manager.h"

#include <gtest/gtest.h>

#include "engine/platform/key_value_store.h"
#include "game/flow/debug_scene_objects.h"
#include "tests/game/flow/flow_test_support.h"

namespace {

using flow_test::FlowWorld;

TEST(DebugMode, TapsPastTheThresholdFlipTheMode) {
    FlowWorld w;
    auto settings = std::make_shared<kurlos::DebugSettings>();
    // With a threshold of 3 it is the fourth tap that flips the mode, and the count then starts
    // over: on at tap 4, still on at 5, off again at 8.
    settings->unlockTapCount = 3;
    w.db->SetSettingsInstance(kurlos::DebugSettings::StaticType(), settings);
    auto& debug = w.world->CreateObject("[DebugManager]").AddComponent<kurlos::DebugManager>();
    std::vector<bool> raised;
    debug.DebugModeChanged.Subscribe([&](bool on) { raised.push_back(on); });
    EXPECT_FALSE(debug.IsDebugModeOn());

    // tap number -> mode after it
    const std::pair<int, bool> taps[] = {{1, false}, {2, false}, {3, false},
                                         {4, true},  {5, true},  {8, false}};
    int done = 0;
    for (const auto& [tap, mode] : taps) {
        while (done < tap) {
            debug.Click();
            ++done;
        }
        EXPECT_EQ(debug.IsDebugModeOn(), mode) << "after tap " << tap;
    }
    // Eight taps raise the event twice, once per flip, and not once per tap.
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(w.store->GetInt(kurlos::DebugManager::DebugModeKey, -1), 0);

    // Restart forgets the taps counted so far.
    debug.Click();
    debug.Click();
    debug.Restart();
    // Two taps before the restart and three after make five. Had the first two still counted, the
    // second tap of this loop would have been the fourth and flipped the mode.
    for (int i = 0; i < 3; ++i) debug.Click();
    EXPECT_FALSE(debug.IsDebugModeOn());
    debug.Click();
    EXPECT_TRUE(debug.IsDebugModeOn());
    EXPECT_EQ(w.store->GetInt(kurlos::DebugManager::DebugModeKey, -1), 1);
}

TEST(DebugMode, StoredModeIsReadOnCreationAndDebugObjectsFollowIt) {
    FlowWorld w;
    // Stored before the manager is added, since the mode is expected to be right as soon as the
    // component exists.
    w.store->SetInt(kurlos::DebugManager::DebugModeKey, 1);
    auto& debug = w.world->CreateObject("[DebugManager]").AddComponent<kurlos::DebugManager>();
    EXPECT_TRUE(debug.IsDebugModeOn());
    eng::SceneObject& menu = w.world->CreateObject("DevMenu");
    menu.AddComponent<kurlos::DebugSceneObject>();
    eng::SceneObject& enabler = w.world->CreateObject("Secret");
    auto& tapper = enabler.AddComponent<kurlos::DebugEnabler>();
    w.Frames(1);
    EXPECT_TRUE(menu.ActiveSelf());
    // Runs from 0 to 7 inclusive, so eight taps: one past the threshold, enough for exactly one
    // flip.
    for (int i = 0; i <= 7; ++i) tapper.OnTap();  // the default threshold is seven taps
    EXPECT_FALSE(debug.IsDebugModeOn());
    EXPECT_FALSE(menu.ActiveSelf());
    for (int i = 0; i <= 7; ++i) tapper.OnTap();
    EXPECT_TRUE(menu.ActiveSelf());
}

TEST(DebugMode, MoneyButtonAddsTenThousand) {
    FlowWorld w;
    // Compared with the starting balance, so the test does not depend on how much money a new
    // inventory holds.
    int before = w.inventory->GetCurrentMoney();
    w.world->CreateObject("Money").AddComponent<kurlos::DebugMoney>().GiefMoney();
    EXPECT_EQ(w.inventory->GetCurrentMoney(), before + 10000);
}

}  // namespace
