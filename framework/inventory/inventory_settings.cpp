/*
 * Each Clear method hands its keys to one helper, which deletes them from the open settings store
 * in a single transaction, or warns and returns when no store is open.
 */
#include "framework/inventory/inventory_settings.h"

#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"

namespace kurlos {

KURLOS_REGISTER(InitialInventory)
KURLOS_REGISTER(RVLockedLevelRewards)
KURLOS_REGISTER(InventorySettings)

namespace {
void DeleteKeys(std::initializer_list<const char*> keys) {
    eng::KeyValueStore* store = eng::KeyValueStore::Current();
    if (!store) {
        eng::Log::Warning("No settings store is open: nothing to clear");
        return;
    }
    auto tx = store->Begin();
    for (const char* key : keys) store->DeleteKey(key);
    tx.Commit();
}
}  // namespace

void InventorySettings::ClearInventory() {
    DeleteKeys({KeyInventory});
}
void InventorySettings::ClearViewedInventory() {
    DeleteKeys({KeyViewedInventory});
}
void InventorySettings::ClearMoney() {
    DeleteKeys({KeyMoney});
}
void InventorySettings::ClearLastCompletedLevel() {
    // The index and the displayed number go in the same commit, so the pair is forgotten together.
    DeleteKeys({KeyLastCompletedLevelIndex, KeyLastCompletedUserViewableLevelNumber});
}

}  // namespace kurlos
