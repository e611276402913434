// A second instance of a single-instance service is switched off before any of its own steps run:
// it must not write the player's data, talk to the publisher SDK or start a level.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "framework/inventory/inventory_settings.h"
#include "game/flow/kurlos_level_controller.h"
#include "game/services/kurlos_inventory.h"
#include "tests/game/flow/flow_test_support.h"

namespace {

using flow_test::FlowWorld;

struct DuplicateCase {
    const char* name;
    // Adds the second instance to an object of its own and returns it.
    std::function<eng::Component&(eng::SceneObject&)> addSecond;
    std::function<eng::Component*()> first;
};

TEST(DuplicateServices, ASecondInstanceRunsNothingOfItsOwnAndGoesAtTheEndOfTheFrame) {
    const DuplicateCase cases[] = {
        {"inventory",
         [](eng::SceneObject& object) -> eng::Component& {
             return object.AddComponent<kurlos::KurlosInventory>();
         },
         [] { return static_cast<eng::Component*>(kurlos::KurlosInventory::Instance()); }},
        {"level controller",
         [](eng::SceneObject& object) -> eng::Component& {
             return object.AddComponent<kurlos::KurlosLevelController>();
         },
         [] { return static_cast<eng::Component*>(kurlos::KurlosLevelController::Instance()); }},
    };
    for (const DuplicateCase& c : cases) {
        SCOPED_TRACE(c.name);
        FlowWorld w;
        w.world->CreateObject("LevelController").AddComponent<kurlos::KurlosLevelController>();
        eng::LogCapture firstFrames;  // a salon without customer or phases logs what it misses
        w.Frames(2);
        // Something only the first inventory knows, so a second one writing its own list shows.
        kurlos::DisplayableInventoryItem wig;
        wig.UniqueId = "test-only-wig";
        w.inventory->Unlock(&wig);
        eng::Component* first = c.first();
        ASSERT_TRUE(first);
        const std::string unlocked = w.store->GetString(kurlos::InventorySettings::KeyInventory);
        ASSERT_NE(unlocked.find("test-only-wig"), std::string::npos);
        const auto sdkCalls = w.sdk->calls;

        eng::LogCapture log;
        eng::SceneObject& object = w.world->CreateObject("Second");
        eng::Ref<eng::Component> second(&c.addSecond(object));
        EXPECT_FALSE(second->Enabled());
        w.Frames(1);
        EXPECT_FALSE(second) << "destroyed at the end of its first frame";
        w.Frames(1);

        EXPECT_EQ(c.first(), first);
        EXPECT_EQ(w.store->GetString(kurlos::InventorySettings::KeyInventory), unlocked);
        EXPECT_EQ(w.sdk->calls, sdkCalls);
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    }
}

}  // namespace
