#pragma once
// A test inventory over a fresh data folder: its own settings store, an asset database with the
// settings given in code, and a world to hold the component.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/platform/key_value_store.h"
#include "framework/inventory/inventory.h"
#include "tests/support/temp_dir.h"

namespace inventory_test {

class TestInventory final : public kurlos::Inventory<TestInventory> {
    KURLOS_COMPONENT(TestInventory, kurlos::Inventory<TestInventory>)

public:
    // What the next catch-up hands out; no strategy at all when unset.
    static inline std::function<std::unique_ptr<kurlos::IInventoryUpgradeStrategy>()> strategy;

    std::unique_ptr<kurlos::IInventoryUpgradeStrategy> GetUpgradeStrategy() override {
        return strategy ? strategy() : nullptr;
    }
};

class FixedStrategy final : public kurlos::IInventoryUpgradeStrategy {
public:
    explicit FixedStrategy(std::vector<const kurlos::IInventoryItem*> items) : items(std::move(items)) {}
    std::vector<const kurlos::IInventoryItem*> GetItemsToUnlockOnUpdate(int lastCompleted) override {
        askedFor.push_back(lastCompleted);
        return items;
    }
    static inline std::vector<int> askedFor;

private:
    std::vector<const kurlos::IInventoryItem*> items;
};

inline std::shared_ptr<kurlos::DisplayableInventoryItem> Item(const std::string& id) {
    auto item = std::make_shared<kurlos::DisplayableInventoryItem>();
    item->UniqueId = id;
    item->SetName(id);
    return item;
}

inline std::shared_ptr<kurlos::MoneyInventoryItem> Money(const std::string& name, int amount) {
    auto item = std::make_shared<kurlos::MoneyInventoryItem>();
    item->SetName(name);
    item->SetAmount(amount);
    return item;
}

class InventoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        store = eng::KeyValueStore::Open(dir.Path());
        ASSERT_NE(store, nullptr);
        settings = std::make_shared<kurlos::InventorySettings>();
        initial = std::make_shared<kurlos::InitialInventory>();
        settings->SetInitialInventory(initial);
        db.SetSettingsInstance(kurlos::InventorySettings::StaticType(), settings);
        TestInventory::strategy = nullptr;
        FixedStrategy::askedFor.clear();
    }
    void TearDown() override { TestInventory::strategy = nullptr; }

    // A new inventory, as at the start of the game (created, not yet on its first frame).
    TestInventory& Create() {
        holder = &world->CreateObject("[TestInventory]");
        return holder->AddComponent<TestInventory>();
    }
    // The game quits and starts again on the same data folder.
    TestInventory& Relaunch() {
        world.reset();
        world = std::make_unique<eng::World>();
        return Create();
    }
    void FirstFrame() { world->Tick(1.0f / 60.0f); }

    testing_support::TempDir dir;
    std::unique_ptr<eng::KeyValueStore> store;
    eng::AssetDatabase db{{}};
    std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
    std::shared_ptr<kurlos::InventorySettings> settings;
    std::shared_ptr<kurlos::InitialInventory> initial;
    eng::SceneObject* holder = nullptr;
};

}  // namespace inventory_test
