#pragma once
// The player's possessions: unlocked and seen items, money, and the last completed level, all
// kept in the settings store and written the moment they change.
//
// InventoryBase holds the behaviour; Inventory<T> makes it the single instance of the game's
// concrete type (KurlosInventory), so callers reach it as T::Instance().

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "framework/inventory/inventory_item.h"
#include "framework/inventory/inventory_settings.h"
#include "framework/inventory/inventory_upgrade_strategy.h"
#include "framework/inventory/item_collection.h"
#include "toolkit/core/singleton.h"

namespace kurlos {

enum class InventoryItemSortOption { NoSort = 0, NewestFirst = 1, OldestFirs = 2 };

class InventoryBase : public eng::Component {
    KURLOS_COMPONENT(InventoryBase, eng::Component)

public:
    // Raised with the change actually applied, not the new total.
    eng::IntEvent OnMoneyChanged;
    // Raised for every non-money item passed to Unlock, also one already unlocked.
    eng::StringEvent OnItemUnlocked;
    eng::StringEvent OnItemViewed;
    // Raised with the global index of a completed regular level.
    eng::IntEvent OnLevelCompleted;

    // ---- items ----
    void Unlock(const IInventoryItem* item) { Unlock(std::vector<const IInventoryItem*>{item}); }
    void Unlock(std::initializer_list<const IInventoryItem*> items) {
        Unlock(std::vector<const IInventoryItem*>(items));
    }
    void Unlock(const std::vector<const IInventoryItem*>& items);
    void MarkViewed(const IInventoryItem* item) { MarkViewed(std::vector<const IInventoryItem*>{item}); }
    void MarkViewed(std::initializer_list<const IInventoryItem*> items) {
        MarkViewed(std::vector<const IInventoryItem*>(items));
    }
    void MarkViewed(const std::vector<const IInventoryItem*>& items);

    bool IsUnlocked(const IInventoryItem* item) const;
    bool IsViewed(const IInventoryItem* item) const;
    bool IsUnlockedId(const std::string& id) const;

    // The unlocked elements of `items` (pointers or shared pointers to items), in input order,
    // then by unlock order unless NoSort.
    template <class Range>
    auto FilterUnlocked(const Range& items, InventoryItemSortOption sortOption) const;
    // The unlocked items of one repository collection that are of type T.
    template <class T = IDisplayableInventoryItem>
    std::vector<std::shared_ptr<T>> GetUnlockedItems(std::string_view collectionType,
                                                     InventoryItemSortOption sortOption) const;

    // Most recently unlocked first.
    const std::vector<std::string>& UnlockedIds() const { return unlockedInventoryIds; }
    // In the order first seen.
    const std::vector<std::string>& ViewedIds() const { return viewedInventoryIds; }

    // ---- money ----
    int GetCurrentMoney() const { return currentMoney; }
    // Spending is a negative change; no lower bound (callers check affordability). The total
    // saturates at the 32-bit range instead of wrapping.
    void UpdateMoney(int change);

    // ---- level progress ----
    // -1 when no regular level was completed yet.
    int ReadLastCompletedLevelLevelIndex() const;
    // The level number the player sees; 1 before the first completion.
    int ReadLastCompletedUserViewableLevelNumber() const;
    int ReadDisplayableLevelNumber() const { return ReadLastCompletedUserViewableLevelNumber(); }
    // Stores `index` and advances the shown number in one store transaction (both or neither),
    // then raises OnLevelCompleted. Called for regular levels only.
    void SaveLastCompletedLevelIndex(int index);

    // ---- settings ----
    InventorySettings* Settings() const { return settings.get(); }
    // Null when the settings have none.
    ItemCollectionRepository* GetItemCollectionRepository() const;

    virtual std::unique_ptr<IInventoryUpgradeStrategy> GetUpgradeStrategy() = 0;

protected:
    // The three loads (unlocked list, viewed list, money) from the store and the initial inventory.
    void LoadFromStorage();
    // The level-based catch-up, run on the first frame.
    void RunStartupCatchUp();

private:
    void SaveUnlocked();
    void SaveViewed();
    void SaveMoney();
    size_t UnlockPosition(const std::string& id) const;

    std::shared_ptr<InventorySettings> settings;
    std::vector<std::string> unlockedInventoryIds;
    std::vector<std::string> viewedInventoryIds;
    int currentMoney = 0;
};

template <class T>
class Inventory : public SingletonComponent<T, InventoryBase> {
protected:
    void AwakeInstance() override {
        SingletonComponent<T, InventoryBase>::AwakeInstance();
        this->LoadFromStorage();
    }
    void Start() override { this->RunStartupCatchUp(); }
};

// ---- templates ----

template <class Range>
auto InventoryBase::FilterUnlocked(const Range& items, InventoryItemSortOption sortOption) const {
    using Element = std::decay_t<decltype(*std::begin(items))>;
    std::vector<Element> unlocked;
    for (const auto& item : items) {
        const IInventoryItem* raw = item ? static_cast<const IInventoryItem*>(&*item) : nullptr;
        if (IsUnlocked(raw)) unlocked.push_back(item);
    }
    if (sortOption == InventoryItemSortOption::NoSort) return unlocked;
    // Stable, so equal positions keep the input order; each element is unlocked, so each has one.
    std::stable_sort(unlocked.begin(), unlocked.end(), [&](const Element& a, const Element& b) {
        size_t pa = UnlockPosition(a->GetUniqueId());
        size_t pb = UnlockPosition(b->GetUniqueId());
        return sortOption == InventoryItemSortOption::NewestFirst ? pa < pb : pa > pb;
    });
    return unlocked;
}

template <class T>
std::vector<std::shared_ptr<T>> InventoryBase::GetUnlockedItems(std::string_view collectionType,
                                                                InventoryItemSortOption sortOption) const {
    std::vector<std::shared_ptr<T>> typed;
    ItemCollectionRepository* repository = GetItemCollectionRepository();
    InventoryItemCollection* collection = repository ? repository->GetCollection(collectionType) : nullptr;
    if (!collection) {
        eng::Log::Warning("No item collection named '" + std::string(collectionType) + "' in the repository",
                          this);
        return typed;
    }
    for (const auto& item : collection->items)
        if (auto cast = std::dynamic_pointer_cast<T>(item)) typed.push_back(std::move(cast));
    return FilterUnlocked(typed, sortOption);
}

}  // namespace kurlos
