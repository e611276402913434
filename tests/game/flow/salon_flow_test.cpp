// The salon's authored level flow, run from the scene file's own objects (without the room's
// model, cameras and customer): the controller finds its phases and event phases, and levels
// follow each other with the progress stored, the customer screen's start button and the styling
// phases' confirm button tapped through the input as a finger would.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/render_assets.h"
#include "engine/ui/event_system.h"
#include "engine/ui/find_buttons.h"
#include "framework/inventory/inventory_settings.h"
#include "game/flow/kurlos_level_controller.h"
#include "game/flow/lights.h"
#include "game/phases/item_choice_phase.h"
#include "tests/game/flow/flow_test_support.h"
#include "toolkit/core/startup_services.h"

namespace {

using kurlos::InventorySettings;

// The salon scene with only the roots the flow needs.
std::string FlowOnlyScene() {
    std::ifstream in(std::string(KURLOS_CONTENT_DIR) + "/scenes/salon.json");
    eng::Json salon = eng::Json::parse(in);
    eng::Json scene = {{"objects", eng::Json::array()}};
    for (const auto& object : salon["objects"])
        for (const char* root :
             {"Flow", "Lighting", "Screens", "CustomerVisit", "CustomerUI", "StylingUI", "Tools"})
            if (object.value("name", "") == root) scene["objects"].push_back(object);
    return scene.dump();
}

TEST(SalonFlow, AuthoredLevelControllerPlaysLevelAfterLevel) {
    testing_support::TempDir data;
    testing_support::TempDir extra;
    extra.Write("scenes/flow_only.json", FlowOnlyScene());
    auto sdk = new flow_test::RecordingSdk();
    auto previousSdk = kurlos::PublisherSdk::Install(std::unique_ptr<kurlos::PublisherSdk>(sdk));
    {
        auto store = eng::KeyValueStore::Open(data.Path());
        eng::AssetDatabase db({extra.Path(), KURLOS_CONTENT_DIR, KURLOS_GENERATED_DIR});
        // The level controller loads the next customer's pieces ahead of her level.
        eng::RegisterRenderAssets(db);
        eng::Input input;
        eng::World world;
        eng::ui::EventSystem::Ensure(world);
        eng::LogCapture log;
        ASSERT_TRUE(db.LoadScene("scenes/flow_only.json", world.ActiveScene(),
                                 [] { kurlos::StartupServices::CreateAll(); }));
        auto* controller = kurlos::KurlosLevelController::Instance();
        ASSERT_TRUE(controller);
        ASSERT_TRUE(controller->LevelStartedEventPhase);
        EXPECT_EQ(controller->LevelStartedEventPhase->Owner().Name(), "GameStarted");
        ASSERT_TRUE(controller->LevelCompletedEventPhase);
        EXPECT_EQ(controller->LevelCompletedEventPhase->Owner().Name(), "GameEnded");
        std::vector<std::string> phases;
        for (const auto& phase : controller->AllPhases()) phases.push_back(phase->Owner().Name());
        EXPECT_EQ(phases, (std::vector<std::string>{"SetupLevel", "GameStarted", "CustomerIn", "Customer",
                                                    "StylingChair", "KurlosSelection", "KurlosStraightening",
                                                    "Kurlos", "Glitter", "HairColoring", "Hairstyle",
                                                    "Accessories", "RvChoice", "Makeup", "CustomerOut",
                                                    "GameEnded"}));

        // Bounded by a minute of game time; the authored levels take some seconds each. The
        // second level waits on the customer screen until its start button is tapped, and in its
        // hairstyle phase until its confirm button is. (This scene holds no customer, so the hair
        // colouring has nothing to colour and passes.)
        std::vector<std::string> tapped;
        std::set<std::string> strayConfirms;  // phases in which the confirm button could be tapped
        std::optional<glm::vec2> pressed;
        for (int frame = 0; frame < 60 * 60 && controller->CompletedLevelCount() < 2; ++frame) {
            world.Tick(1.0f / 60.0f);
            input.EndFrame();
            if (pressed) {
                input.PointerUp(0, *pressed);
                pressed.reset();
                continue;
            }
            for (const auto& button : eng::ui::FindButtons(world)) {
                const bool start = button.path.find("TapToStart") != std::string::npos;
                const bool confirm = button.path == "StylingUI/Controls/Confirm";
                if (!button.reachable || !(start || confirm)) continue;
                const std::string phase = controller->GetCurrentPhase()->Owner().Name();
                if (confirm && !dynamic_cast<kurlos::ItemChoicePhaseBase*>(controller->GetCurrentPhase())) {
                    strayConfirms.insert(phase);
                    continue;
                }
                tapped.push_back(std::to_string(controller->GetCurrentGlobalLevelIndex()) + " " + phase);
                input.PointerDown(0, button.center);
                pressed = button.center;
                break;
            }
        }
        EXPECT_EQ(controller->CompletedLevelCount(), 2);
        // Only the second level shows the customer screen, and one tap starts it; the confirm
        // button is out of reach until her hairstyle phase.
        EXPECT_EQ(tapped, (std::vector<std::string>{"1 Customer", "1 Hairstyle"}));
        // It is still sliding away as she gets up to leave; a tap then has nothing to confirm.
        EXPECT_TRUE(strayConfirms.empty() || strayConfirms == std::set<std::string>{"CustomerOut"});
        int last = static_cast<int>(store->GetInt(InventorySettings::KeyLastCompletedLevelIndex, -100));
        EXPECT_EQ(last, controller->CompletedLevelCount() - 1);
        EXPECT_EQ(store->GetInt(InventorySettings::KeyLastCompletedUserViewableLevelNumber, -100), last + 2);
        EXPECT_EQ(controller->GetCurrentGlobalLevelIndex(), last + 1);
        EXPECT_TRUE(world.FindObjectOfType<kurlos::Lights>()->IsOn(kurlos::LightsType::Gameplay));
        for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, eng::LogLevel::Error) << entry.message;
        EXPECT_NE(std::find(sdk->calls.begin(), sdk->calls.end(), "miniLevelStarted"), sdk->calls.end());
        EXPECT_NE(std::find(sdk->calls.begin(), sdk->calls.end(), "missionComplete"), sdk->calls.end());
    }
    kurlos::PublisherSdk::Install(std::move(previousSdk));
}

}  // namespace
