/*
 * The settings asset holds shared pointers to the starting inventory, the video rewards and the
 * collection repository, filled through Describe or the setters and read through the getters. The
 * store keys are constants here, so code that reads, saves or clears a value can name the same
 * string. The Clear methods are static: they work on the open settings store and leave the three
 * assets alone.
 */
#pragma once
// What the player starts with, the rewards handed out for videos, the repository, and the keys the
// inventory keeps in the settings store.

#include <memory>
#include <vector>

#include "framework/inventory/item_collection.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

class InitialInventory : public eng::Asset {
    KURLOS_OBJECT(InitialInventory, eng::Asset)

public:
    int InitialMoney = 0;
    std::vector<std::shared_ptr<IInventoryItem>> InitialUnlockedInventoryItems;

    static void Describe(eng::Fields<InitialInventory>& f) {
        f("InitialMoney", &InitialInventory::InitialMoney);
        f("InitialUnlockedInventoryItems", &InitialInventory::InitialUnlockedInventoryItems);
    }
};

class RVLockedLevelRewards : public eng::Asset {
    KURLOS_OBJECT(RVLockedLevelRewards, eng::Asset)

public:
    // Handed out one after another by the rewarded-video unlock.
    std::vector<std::shared_ptr<IInventoryItem>> RVLockedInventoryItems;

    static void Describe(eng::Fields<RVLockedLevelRewards>& f) {
        f("RVLockedInventoryItems", &RVLockedLevelRewards::RVLockedInventoryItems);
    }
};

class InventorySettings : public SettingsAsset<InventorySettings> {
    KURLOS_OBJECT(InventorySettings, SettingsAsset<InventorySettings>)

public:
    // Saved progress is found by these exact strings. Changing one makes values saved under the
    // old string read as missing, and the Clear methods would no longer reach them.
    static constexpr const char* KeyInventory = "torbicka";
    static constexpr const char* KeyViewedInventory = "vec_videno";
    static constexpr const char* KeyMoney = "keshkolica";
    static constexpr const char* KeyLastCompletedLevelIndex = "zadnjo_nivo";
    static constexpr const char* KeyLastCompletedUserViewableLevelNumber = "zadnjo_nivo_za_pokazuenje";

    // Null until an asset has been set, so check before dereferencing. The reference is to the
    // member itself: a later Set call changes what it points to, so copy the shared_ptr to keep
    // the earlier asset alive.
    const std::shared_ptr<InitialInventory>& GetInitialInventory() const { return initialInventory; }
    void SetInitialInventory(std::shared_ptr<InitialInventory> value) { initialInventory = std::move(value); }
    const std::shared_ptr<RVLockedLevelRewards>& GetRVLockedLevelRewards() const {
        return rVLockedLevelRewards;
    }
    void SetRVLockedLevelRewards(std::shared_ptr<RVLockedLevelRewards> value) {
        rVLockedLevelRewards = std::move(value);
    }
    const std::shared_ptr<ItemCollectionRepository>& GetItemCollectionRepository() const {
        return itemCollectionRepository;
    }
    // Taken by value and moved in, so the settings share ownership with any copy the caller keeps;
    // passing null clears the pointer.
    void SetItemCollectionRepository(std::shared_ptr<ItemCollectionRepository> value) {
        itemCollectionRepository = std::move(value);
    }

    // Debug tools: forget one part of the stored inventory.
    static void ClearInventory();
    static void ClearViewedInventory();
    static void ClearMoney();
    static void ClearLastCompletedLevel();

    static void Describe(eng::Fields<InventorySettings>& f) {
        f("initialInventory", &InventorySettings::initialInventory);
        f("rVLockedLevelRewards", &InventorySettings::rVLockedLevelRewards);
        f("itemCollectionRepository", &InventorySettings::itemCollectionRepository);
    }

private:
    std::shared_ptr<InitialInventory> initialInventory;
    std::shared_ptr<RVLockedLevelRewards> rVLockedLevelRewards;
    std::shared_ptr<ItemCollectionRepository> itemCollectionRepository;
};

}  // namespace kurlos
