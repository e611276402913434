/*
 * Builds a UI test world whose items, ownership and level rewards are decided by the test itself.
 * SetUp registers empty settings with the asset database and keeps shared pointers to them, so a
 * test can fill them afterwards through MakeItem and MakeSeries. Strip comes last: it makes sure
 * the inventory exists, instantiates the template and picks the collection to show.
 */
#pragma once
// A strip of the game's selector over a small series built in code: the real strip and button
// templates, a fresh data folder for the inventory, and items made by id.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/platform/key_value_store.h"
#include "framework/levels/level_flow_settings.h"
#include "game/flow/kurlos_level.h"
#include "game/flow/revenge_level_settings.h"
#include "game/services/kurlos_inventory.h"
#include "game/ui/selectors/kurlos_selector.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/temp_dir.h"

namespace selector_test {

using kurlos::DisplayableSelectorData;
using kurlos::KurlosLevel;
using kurlos::SelectorLockType;
using Item = std::shared_ptr<kurlos::DisplayableInventoryItem>;

struct LevelPlan {
    // A null item means the level gives no such reward, so LevelPlan{} is a level without rewards.
    // Tests fill the fields by position, so their order matters.
    Item reward, special, revengeReward;
    bool revenge = false;
};

class SelectorFixture : public eng::ui::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        world.Time().fixedStep = 0.1f;
        store = eng::KeyValueStore::Open(dir.Path());
        inventorySettings = std::make_shared<kurlos::InventorySettings>();
        initial = std::make_shared<kurlos::InitialInventory>();
        repository = std::make_shared<kurlos::ItemCollectionRepository>();
        inventorySettings->SetInitialInventory(initial);
        inventorySettings->SetItemCollectionRepository(repository);
        db.SetSettingsInstance(kurlos::InventorySettings::StaticType(), inventorySettings);
        flow = std::make_shared<kurlos::LevelFlowSettings>();
        flow->levelSeries = std::make_shared<kurlos::LevelSeries>();
        db.SetSettingsInstance(kurlos::LevelFlowSettings::StaticType(), flow);
        revenge = std::make_shared<kurlos::RevengeLevelSettings>();
        db.SetSettingsInstance(kurlos::RevengeLevelSettings::StaticType(), revenge);
    }

    // An item of `collection`; `starter` puts it in the initial inventory (owned from the start).
    Item MakeItem(const std::string& collection, const std::string& id, bool starter = false) {
        auto item = std::make_shared<kurlos::DisplayableInventoryItem>();
        item->UniqueId = id;
        item->SetName(id);
        // A collection is created with its first item; the lookup is null until then and is
        // repeated after the new one is stored.
        auto* held = repository->GetCollection(collection);
        if (!held) {
            repository->SetCollection(collection, std::make_shared<kurlos::InventoryItemCollection>());
            held = repository->GetCollection(collection);
        }
        held->items.push_back(item);
        // The collection and the initial inventory share one object, so tests can compare items by
        // pointer.
        if (starter) initial->InitialUnlockedInventoryItems.push_back(item);
        return item;
    }

    // One day per list of levels.
    void MakeSeries(const std::vector<std::vector<LevelPlan>>& days) {
        for (const auto& levels : days) {
            auto day = std::make_shared<kurlos::LevelDay>();
            for (const LevelPlan& plan : levels) {
                auto level = std::make_shared<KurlosLevel>();
                level->LevelReward = plan.reward;
                level->SpecialReward = plan.special;
                level->RevengeLevelReward = plan.revengeReward;
                level->RevengeLevel = plan.revenge;
                day->Levels.push_back(level);
            }
            flow->levelSeries->Days.push_back(day);
        }
    }

    // Made on first use, not in SetUp, so that starters created beforehand are already in the
    // initial inventory. Later calls return the same component, which lets a test unlock an item
    // before it asks for a strip.
    kurlos::KurlosInventory& Inventory() {
        if (!inventory)
            inventory = &world.CreateObject("[KurlosInventory]").AddComponent<kurlos::KurlosInventory>();
        return *inventory;
    }

    // The real strip on a canvas, for `collection`.
    kurlos::KurlosSelector& Strip(const std::string& collection) {
        Inventory();
        eng::SceneObject& canvas = MakeCanvas("Screen").Owner();
        eng::SceneObject* strip =
            db.Instantiate("templates/ui/selector_strip.json", *canvas.GetScene(), &canvas);
        EXPECT_NE(strip, nullptr);
        auto* selector = strip->GetComponent<kurlos::KurlosSelector>();
        selector->CollectionType = collection;
        return *selector;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(0.1f);
    }

    static std::vector<std::string> Ids(const std::vector<DisplayableSelectorData>& data) {
        std::vector<std::string> ids;
        // A data point without an item still takes a place in the list, so positions match the
        // strip's slots.
        for (const auto& d : data) ids.push_back(d.Item ? d.Item->GetUniqueId() : "?");
        return ids;
    }

    // Declared before the store so that it is destroyed after it: members go in reverse order, and
    // the store uses this folder.
    testing_support::TempDir dir;
    std::unique_ptr<eng::KeyValueStore> store;
    eng::AssetDatabase db{{KURLOS_CONTENT_DIR, KURLOS_GENERATED_DIR}};
    std::shared_ptr<kurlos::InventorySettings> inventorySettings;
    std::shared_ptr<kurlos::InitialInventory> initial;
    std::shared_ptr<kurlos::ItemCollectionRepository> repository;
    std::shared_ptr<kurlos::LevelFlowSettings> flow;
    std::shared_ptr<kurlos::RevengeLevelSettings> revenge;
    // Not owned here; the component belongs to an object in the world and this merely remembers
    // it.
    kurlos::KurlosInventory* inventory = nullptr;
};

}  // namespace selector_test
