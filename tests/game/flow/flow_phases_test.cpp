// The game's small phases and the salon's lights.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/flow/game_event_phases.h"
#include "game/flow/lights.h"
#include "game/flow/setup_level_phase.h"
#include "tests/game/flow/flow_test_support.h"

namespace {

using flow_test::FlowWorld;
using kurlos::LightsType;

// Three holders with two, one and one lights under them. The root is inactive while the holders
// are assigned, so the component has all three by the time it is activated.
struct SalonLights {
    explicit SalonLights(eng::World& world) {
        eng::SceneObject& root = world.CreateObject("Lighting");
        root.SetActive(false);
        gameplay = &root.CreateChild("Gameplay");
        gameplay->CreateChild("Key");
        gameplay->CreateChild("Fill");
        vip = &root.CreateChild("Vip");
        vip->CreateChild("Spot");
        shop = &root.CreateChild("Shop");
        shop->CreateChild("Window");
        lights = &root.AddComponent<kurlos::Lights>();
        lights->GameplayLightsHolder = gameplay;
        lights->VIPCustomerLightsHolder = vip;
        lights->ShopLightsHolder = shop;
        root.SetActive(true);
    }
    // One flag per light in the fixed order Key, Fill, Spot, Window. With the shop lights on the
    // result is false, false, false, true. It reads each light's own switch, not that of its
    // holder.
    std::vector<bool> States() const {
        std::vector<bool> on;
        for (eng::SceneObject* holder : {gameplay, vip, shop})
            for (const auto& light : holder->Children()) on.push_back(light->ActiveSelf());
        return on;
    }
    eng::SceneObject* gameplay = nullptr;
    eng::SceneObject* vip = nullptr;
    eng::SceneObject* shop = nullptr;
    kurlos::Lights* lights = nullptr;
};

TEST(Lights, ExactlyOneSetIsOn) {
    eng::World world;
    SalonLights salon(world);
    // Gameplay lights from creation.
    EXPECT_EQ(salon.States(), (std::vector<bool>{true, true, false, false}));
    // The order matters: each row asks for a set that is off at that moment, so every step has to
    // switch one set off and another on. The last row returns to the state the lights had at
    // creation.
    const std::pair<LightsType, std::vector<bool>> cases[] = {
        {LightsType::Shop, {false, false, false, true}},
        {LightsType::VIPCustomer, {false, false, true, false}},
        {LightsType::Gameplay, {true, true, false, false}},
    };
    for (const auto& [type, states] : cases) {
        salon.lights->TurnOn(type);
        EXPECT_EQ(salon.States(), states);
        EXPECT_TRUE(salon.lights->IsOn(type));
    }
    // The holders themselves stay as they are.
    EXPECT_TRUE(salon.shop->ActiveSelf());
}

// A level phase the test completes by hand.
class HeldPhase : public kurlos::LevelPhase {
    KURLOS_COMPONENT(HeldPhase, kurlos::LevelPhase)
public:
    void Complete() { CompletePhase(); }

protected:
    // Returns at once without completing anything, so the phase stays current until the test calls
    // Complete.
    eng::Sequence OnEnter() override { co_return; }
};

TEST(FlowPhases, SetupTurnsOnTheGameplayLightsAndEventPhasesCompleteThemselves) {
    std::unique_ptr<SalonLights> salon;
    // The lights are made in the scene callback, so they exist before the services and the level
    // controller are added.
    FlowWorld w([&](eng::World& world) { salon = std::make_unique<SalonLights>(world); });
    // Moves away from the gameplay set that is on from creation; otherwise the later check would
    // pass even if the setup phase did nothing.
    salon->lights->TurnOn(LightsType::Shop);
    eng::SceneObject& root = w.world->CreateObject("LevelController");
    // Kept inactive until the phases exist as children and both event phases are assigned, so the
    // controller wakes up with its level complete.
    root.SetActive(false);
    root.CreateChild("SetupLevel").AddComponent<kurlos::SetupLevelPhase>();
    auto& started = root.CreateChild("GameStarted").AddComponent<kurlos::GameStartedPhase>();
    auto& held = root.CreateChild("Held").AddComponent<HeldPhase>();
    auto& ended = root.CreateChild("GameEnded").AddComponent<kurlos::GameEndedPhase>();
    auto& controller = root.AddComponent<kurlos::KurlosLevelController>();
    controller.LevelStartedEventPhase = &started;
    controller.LevelCompletedEventPhase = &ended;
    root.SetActive(true);
    EXPECT_TRUE(started.IsAutoCompletePhase);
    EXPECT_TRUE(ended.IsAutoCompletePhase);

    eng::LogCapture log;
    // One frame is enough to pass through setup and the start mark, which complete by themselves,
    // and to stop at the held phase.
    w.Frames(1);
    EXPECT_EQ(salon->States(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(controller.GetCurrentPhase(), &held);
    EXPECT_EQ(w.analytics->reports, (std::vector<std::string>{"started 0"}));
    // No frame is ticked after this call, so the end mark, the next level's setup and its start
    // mark must all run inside it. The controller ends up at the held phase again, now on level 1.
    held.Complete();
    // The end mark reports, completes itself, and the next level begins.
    EXPECT_EQ(w.analytics->reports, (std::vector<std::string>{"started 0", "completed 0", "started 1"}));
    EXPECT_EQ(controller.GetCurrentGlobalLevelIndex(), 1);
    EXPECT_EQ(controller.GetCurrentPhase(), &held);
}

}  // namespace
