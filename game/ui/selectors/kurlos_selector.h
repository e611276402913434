#pragma once
// The game's item strip, built from the inventory for the current level: the items the player
// owns, then the items later levels reward (locked until their day), the VIP and revenge specials,
// in an order that depends on the level. Each button is free, locked by progression, or locked
// behind a rewarded video (a few of the starter items, and the first jewellery and makeup slots).

#include <optional>
#include <string>
#include <vector>

#include "framework/ui/selector/base_selector.h"
#include "game/ui/selectors/displayable_selector_data.h"
#include "game/ui/selectors/kurlos_selector_button.h"

namespace kurlos {

class KurlosSelector : public BaseSelector<DisplayableSelectorData, KurlosSelectorButton> {
    KURLOS_COMPONENT(KurlosSelector, SelectorBase)

public:
    static constexpr float kScrollToItemDuration = 1.0f;
    // The strip shows this many buttons at once; ScrollToItem brings an item to the middle one.
    static constexpr int kVisibleButtons = 5;

    std::string CollectionType;  // one of the inventory's collection names
    bool ShouldPreselect = false;
    bool LockItemsWithRV = true;
    int FirstXUnlockedIetms = 2;  // leading buttons the periodic video lock never takes
    int LockEvryXItem = 2;        // the period of that lock
    int day = 0;                  // current day index, from 0
    int level = 0;                // current global level index
    bool isLevelSpecial = false;

    // Stores the three values, then clears and shows the strip.
    eng::Sequence SetupDataSequenceForCurrentDay(int dayIndex, int levelIndex, bool isSpecial);
    // Stores them and rebuilds at once, selecting the first item when preselecting.
    void SetupDataForCurrentDay(int dayIndex, int levelIndex, bool isSpecial);
    // Scrolls so that the item (by id) comes to the middle of the strip; an item that is not in it
    // is logged and nothing moves.
    void ScrollToItem(const IInventoryItem& item);
    void SelectFirstAvailableItem();

    // The scroll position that brings data point `index` of `count` to the middle button; 0 when
    // they all fit.
    static float ScrollToItemPosition(int index, int count);

    // The strip for the stored day, level and special flag, lock types set.
    std::vector<DisplayableSelectorData> GetAvailableData() override;
    virtual std::vector<DisplayableSelectorData> FilterAvailableData(
        std::vector<DisplayableSelectorData> data) {
        return data;
    }
    virtual SelectorLockType GetItemLockType(int buttonIndex, const DisplayableSelectorData& data);

    static void Describe(eng::Fields<KurlosSelector>& f);

protected:
    bool ShouldPreselectFirstAvailableData() override { return ShouldPreselect; }
};

}  // namespace kurlos
