/*
 * Checks that a game's multitouch settings and the engine's input agree on how many fingers count.
 * Each case stores a settings object, creates the manager and compares the input's starting state
 * with the expected one. It then presses two fingers with multitouch switched off and again with
 * it switched on. The settings have to be stored first, because the starting state is read right
 * after the manager is created.
 */
#include <gtest/gtest.h>

#include <string>

#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "toolkit/multitouch/multitouch_manager.h"

namespace kurlos {
namespace {

struct MultitouchCase {
    bool supported;
    bool onByDefault;
    bool startsOn;
    bool canTurnOn;
};

class MultitouchManagerTest : public ::testing::TestWithParam<MultitouchCase> {
protected:
    eng::AssetDatabase assets{{KURLOS_CONTENT_DIR}};
    eng::Input input;
    eng::World world;
};

TEST_P(MultitouchManagerTest, OnlySupportedMultitouchCanBeSwitchedOnAndExtraFingersWaitForIt) {
    const MultitouchCase& c = GetParam();
    auto settings = std::make_shared<MultitouchSettings>();
    settings->supportMultitouch = c.supported;
    settings->isDefaultMultitouchEnabled = c.onByDefault;
    assets.SetSettingsInstance(MultitouchSettings::StaticType(), settings);

    MultitouchManager* manager = MultitouchManager::CreateIfDoesntExist(true);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(input.MultitouchEnabled(), c.startsOn);

    // Switching off whatever the starting state gives all cases the same ground for the one-finger
    // check.
    manager->SetMultitouch(false);
    input.PointerDown(0, {10, 10});
    input.PointerDown(1, {50, 50});
    EXPECT_EQ(input.PointerCount(), 1) << "a second finger is ignored while multitouch is off";
    // Only finger 0 is lifted, since finger 1 was not counted; the second half then starts with no
    // finger down.
    input.PointerUp(0, {10, 10});
    input.EndFrame();

    manager->SetMultitouch(true);
    EXPECT_EQ(input.MultitouchEnabled(), c.canTurnOn);
    input.PointerDown(0, {10, 10});
    input.PointerDown(1, {50, 50});
    EXPECT_EQ(input.PointerCount(), c.canTurnOn ? 2 : 1);
}

// The first case shows that support wins over the default: on by default but unsupported starts
// off and stays off.
INSTANTIATE_TEST_SUITE_P(Settings, MultitouchManagerTest,
                         ::testing::Values(MultitouchCase{false, true, false, false},
                                           MultitouchCase{true, false, false, true},
                                           MultitouchCase{true, true, true, true}),
                         [](const ::testing::TestParamInfo<MultitouchCase>& info) {
                             const MultitouchCase& c = info.param;
                             return std::string(c.supported ? "Supported" : "Unsupported") +
                                    (c.onByDefault ? "OnByDefault" : "OffByDefault");
                         });

}  // namespace
}  // namespace kurlos
