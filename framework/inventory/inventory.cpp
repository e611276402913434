/*
 * Keeps the unlocked ids, the viewed ids and the money total in memory, answers queries from those
 * copies and writes the matching store entry after a change. Level progress has no copy here and
 * is read from the store at each request. LoadFromStorage has to run before RunStartupCatchUp,
 * which adds to the lists and the settings that the load puts in place. Without a store an error
 * is logged and the state lives in memory only.
 */
#include "framework/inventory/inventory.h"

#include "engine/core/trace.h"
#include "engine/assets/asset_database.h"
#include "engine/platform/key_value_store.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/inventory/id_list.h"
#include "framework/inventory/inventory_storage.h"
#include "framework/inventory/money_arithmetic.h"

namespace kurlos {

KURLOS_REGISTER(InventoryBase)

namespace {
// Looked up afresh at each use, so no pointer to the store is held between calls. Null is a
// possible result and callers test for it.
eng::KeyValueStore* Store(const eng::Object* context) {
    eng::KeyValueStore* store = eng::KeyValueStore::Current();
    if (!store) eng::Log::Error("No settings store is open: the inventory cannot keep its state", context);
    return store;
}
}  // namespace

// ---- loading ----

void InventoryBase::LoadFromStorage() {
    if (auto* db = eng::AssetDatabase::Current())
        settings = std::static_pointer_cast<InventorySettings>(
            db->SettingsInstance(InventorySettings::StaticType()));
    if (!settings) eng::Log::Error("Missing InventorySettings: starting with an empty inventory", this);

    const InitialInventory* initial = settings ? settings->GetInitialInventory().get() : nullptr;
    eng::KeyValueStore* store = Store(this);

    // The initial items are merged in on every load, so one added to the settings later also
    // reaches players with a stored list. Each insert goes to the front: stored ["b"] with initial
    // items a, c gives c, a, b. The merged list is not written back until the next SaveUnlocked.
    unlockedInventoryIds =
        store ? ReadStoredIdList(*store, InventorySettings::KeyInventory) : std::vector<std::string>{};
    if (initial)
        for (const auto& item : initial->InitialUnlockedInventoryItems)
            if (item) InsertNewestFirst(unlockedInventoryIds, item->GetUniqueId());

    // Initial items count as seen from the start. No event is raised for them here.
    viewedInventoryIds =
        store ? ReadStoredIdList(*store, InventorySettings::KeyViewedInventory) : std::vector<std::string>{};
    if (initial)
        for (const auto& item : initial->InitialUnlockedInventoryItems)
            if (item) InsertInOrderSeen(viewedInventoryIds, item->GetUniqueId());

    // A stored total wins even when it is 0; the initial money applies only when no total could be
    // read.
    std::optional<int> money = store ? ReadStoredMoney(*store, InventorySettings::KeyMoney) : std::nullopt;
    currentMoney = money ? *money : (initial ? initial->InitialMoney : 0);
}

void InventoryBase::RunStartupCatchUp() {
    // The strategy lives to the end of this function, so items it may own stay valid through
    // Unlock.
    std::unique_ptr<IInventoryUpgradeStrategy> strategy = GetUpgradeStrategy();
    if (!strategy) {
        eng::Log::Error("Missing inventory upgrade strategy", this);
        return;
    }
    // A money reward was paid when its level was completed; handing it out again on every start
    // would pay the player at each launch.
    std::vector<const IInventoryItem*> items;
    for (const IInventoryItem* item : strategy->GetItemsToUnlockOnUpdate(ReadLastCompletedLevelLevelIndex()))
        if (!eng::Cast<MoneyInventoryItem>(item)) items.push_back(item);
    Unlock(items);
}

// ---- items ----

void InventoryBase::Unlock(const std::vector<const IInventoryItem*>& items) {
    for (const IInventoryItem* item : items) {
        if (!item) continue;
        // Money never enters the id list; UpdateMoney stores the new total and raises its own
        // event.
        if (const auto* money = eng::Cast<MoneyInventoryItem>(item)) {
            UpdateMoney(money->Amount);
            continue;
        }
        std::string id = item->GetUniqueId();
        InsertNewestFirst(unlockedInventoryIds, id);
        OnItemUnlocked(id);
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->ReportItemUnlockedEvent(id);
    }
    // One write for the whole batch. OnItemUnlocked handlers run before it, so they see the new id
    // in memory but not yet in the store.
    SaveUnlocked();
}

void InventoryBase::MarkViewed(const std::vector<const IInventoryItem*>& items) {
    for (const IInventoryItem* item : items) {
        if (!item) continue;
        std::string id = item->GetUniqueId();
        InsertInOrderSeen(viewedInventoryIds, id);
        OnItemViewed(id);
    }
    SaveViewed();
}

bool InventoryBase::IsUnlockedId(const std::string& id) const {
    return std::find(unlockedInventoryIds.begin(), unlockedInventoryIds.end(), id) !=
           unlockedInventoryIds.end();
}

// Null counts as not unlocked, which FilterUnlocked relies on for empty elements.
bool InventoryBase::IsUnlocked(const IInventoryItem* item) const {
    return item && IsUnlockedId(item->GetUniqueId());
}

bool InventoryBase::IsViewed(const IInventoryItem* item) const {
    if (!item) return false;
    std::string id = item->GetUniqueId();
    return std::find(viewedInventoryIds.begin(), viewedInventoryIds.end(), id) != viewedInventoryIds.end();
}

// 0 is the most recent unlock. An unknown id gives the list's size, so callers ask only for
// unlocked ids.
size_t InventoryBase::UnlockPosition(const std::string& id) const {
    auto it = std::find(unlockedInventoryIds.begin(), unlockedInventoryIds.end(), id);
    return static_cast<size_t>(it - unlockedInventoryIds.begin());
}

ItemCollectionRepository* InventoryBase::GetItemCollectionRepository() const {
    return settings ? settings->GetItemCollectionRepository().get() : nullptr;
}

// ---- money ----

void InventoryBase::UpdateMoney(int change) {
    const int before = currentMoney;
    currentMoney = AddMoneySaturating(currentMoney, change);
    // With 2147483600 held and a change of 100, the total stops at 2147483647 and 47 is applied.
    const int applied = currentMoney - before;  // cannot overflow: both ends lie in the 32-bit range
    if (applied != change)
        eng::Log::Warning(
            "Money change of " + std::to_string(change) + " held at the limit of the money total", this);
    // Saved before the event, so a handler that reads the store finds the new total. The event is
    // raised even when nothing was applied.
    SaveMoney();
    if (applied != 0) eng::Trace::Emit("money", {{"from", before}, {"to", currentMoney}});
    OnMoneyChanged(applied);
}

// ---- level progress ----

int InventoryBase::ReadLastCompletedLevelLevelIndex() const {
    eng::KeyValueStore* store = Store(this);
    std::optional<int> index =
        store ? ReadStoredInt32(*store, InventorySettings::KeyLastCompletedLevelIndex) : std::nullopt;
    return index.value_or(-1);
}

int InventoryBase::ReadLastCompletedUserViewableLevelNumber() const {
    eng::KeyValueStore* store = Store(this);
    std::optional<int> number =
        store ? ReadStoredInt32(*store, InventorySettings::KeyLastCompletedUserViewableLevelNumber)
              : std::nullopt;
    return number.value_or(1);
}

void InventoryBase::SaveLastCompletedLevelIndex(int index) {
    if (eng::KeyValueStore* store = Store(this)) {
        // Read before overwritten, so a stored index this game cannot read is kept aside first.
        ReadLastCompletedLevelLevelIndex();
        // The shown number counts calls and does not derive from the index: the first completion
        // reads the default 1 and stores 2.
        const int shown = AddMoneySaturating(ReadLastCompletedUserViewableLevelNumber(), 1);
        // Both or neither: an index saved without its shown number would show the player a level
        // number one behind for ever after.
        auto tx = store->Begin();
        // A failed first write skips the second, and the commit is tried only when both succeeded.
        bool ok = store->SetInt(InventorySettings::KeyLastCompletedLevelIndex, index) &&
                  store->SetInt(InventorySettings::KeyLastCompletedUserViewableLevelNumber, shown);
        if (ok) ok = tx.Commit();
        if (!ok) {
            tx.Rollback();
            eng::Log::Error("Could not save the completed level " + std::to_string(index) +
                                "; the stored progress is unchanged",
                            this);
        }
    }
    // Raised whether or not the save succeeded, so it is no proof that the progress was stored.
    OnLevelCompleted(index);
}

// ---- writing ----

void InventoryBase::SaveUnlocked() {
    // The list is stored whole and in order, which preserves newest-first across restarts.
    if (eng::KeyValueStore* store = Store(this))
        store->SetString(InventorySettings::KeyInventory, EncodeIdList(unlockedInventoryIds));
}

void InventoryBase::SaveViewed() {
    if (eng::KeyValueStore* store = Store(this))
        store->SetString(InventorySettings::KeyViewedInventory, EncodeIdList(viewedInventoryIds));
}

void InventoryBase::SaveMoney() {
    if (eng::KeyValueStore* store = Store(this)) store->SetInt(InventorySettings::KeyMoney, currentMoney);
}

}  // namespace kurlos
