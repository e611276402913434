/*
 * Builds the list of items a selector strip shows for a day and level, and decides how each entry
 * is locked. The setup methods store the day, level and special flag first; GetAvailableData then
 * gathers owned items and rewards into separate lists, joins them in an order that depends on the
 * kind of level, filters the result and asks GetItemLockType about each position. Selecting the
 * first item and scrolling build the list afresh from the same stored values. Several lock rules
 * go by position, so changing the order or the filter also changes what is locked.
 */
#include "game/ui/selectors/kurlos_selector.h"

#include <algorithm>

#include "framework/inventory/item_collection_types.h"
#include "framework/levels/level_flow_settings.h"
#include "game/flow/kurlos_level.h"
#include "game/flow/revenge_level_settings.h"
#include "game/services/kurlos_inventory.h"
#include "game/ui/selectors/selector_item_rules.h"

namespace kurlos {

KURLOS_REGISTER(KurlosSelector)

namespace {

using Data = DisplayableSelectorData;
using DataList = std::vector<Data>;

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&name](const char* n) { return name == n; });
}

void Append(DataList& to, const DataList& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// The first data point of `list` showing an item with this id.
template <class List>
auto FindItem(List& list, const std::string& id) {
    // The list type is a template parameter so that TakeItem gets an iterator it can erase with,
    // while ListsItem can search a const list.
    return std::find_if(list.begin(), list.end(),
                        [&id](const Data& d) { return d.Item && d.Item->GetUniqueId() == id; });
}

// The first data point of `list` showing this item (by id), taken out of the list.
std::optional<Data> TakeItem(DataList& list, const IInventoryItem& item) {
    auto found = FindItem(list, item.GetUniqueId());
    if (found == list.end()) return std::nullopt;
    // Copied before the erase, which invalidates the iterator.
    Data taken = *found;
    list.erase(found);
    return taken;
}

bool ListsItem(const DataList& list, const IInventoryItem& item) {
    return FindItem(list, item.GetUniqueId()) != list.end();
}

LevelSeries* Series() {
    LevelFlowSettings* flow = LevelFlowSettings::GlobalInstance();
    return flow ? flow->GetLevelSeries() : nullptr;
}

std::vector<std::shared_ptr<IInventoryItem>> RevengeSpecialItems() {
    RevengeLevelSettings* revenge = RevengeLevelSettings::GlobalInstance();
    return revenge ? revenge->RevengeLevelSpecialItems() : std::vector<std::shared_ptr<IInventoryItem>>{};
}

// The strip's lists before they are put in order.
struct StripLists {
    // Unlocked items start in owned, and the revenge specials among them move to ownedSpecial. The
    // other three hold rewards not unlocked yet, by the reward field they came from.
    DataList owned, ownedSpecial, specialReward, revengeReward, levelReward;
};

}  // namespace

void KurlosSelector::Describe(eng::Fields<KurlosSelector>& f) {
    f("CollectionType", &KurlosSelector::CollectionType);
    f("ShouldPreselect", &KurlosSelector::ShouldPreselect);
    f("LockItemsWithRV", &KurlosSelector::LockItemsWithRV);
    f("FirstXUnlockedIetms", &KurlosSelector::FirstXUnlockedIetms);
    f("LockEvryXItem", &KurlosSelector::LockEvryXItem);
}

eng::Sequence KurlosSelector::SetupDataSequenceForCurrentDay(int dayIndex, int levelIndex, bool isSpecial) {
    // Stored before the wait, since building the list and its locks reads all three.
    day = dayIndex;
    level = levelIndex;
    isLevelSpecial = isSpecial;
    co_await SetupDataSequence();
}

void KurlosSelector::SetupDataForCurrentDay(int dayIndex, int levelIndex, bool isSpecial) {
    day = dayIndex;
    level = levelIndex;
    isLevelSpecial = isSpecial;
    // Needs the three fields above: GetAvailableData reads the level and special flag, and
    // GetItemLockType the day as well.
    ChangeData(GetAvailableData());
    if (ShouldPreselect && !availableData.empty()) SelectData(availableData.front());
}

// Selects from a newly built list, not from the data on show, and does nothing when that list is
// empty.
void KurlosSelector::SelectFirstAvailableItem() {
    DataList fresh = GetAvailableData();
    if (!fresh.empty()) SelectData(fresh.front());
}

float KurlosSelector::ScrollToItemPosition(int index, int count) {
    // All of them fit: there is nowhere to scroll (and no room to divide by).
    if (count <= kVisibleButtons) return 0.0f;
    // Puts the item near the middle of the visible buttons. If 5 were visible out of 15, index 7
    // would give (7 - 2) / 10 = 0.5; index 1 would give -0.1, which is clamped to 0.
    const float position =
        static_cast<float>(index - kVisibleButtons / 2) / static_cast<float>(count - kVisibleButtons);
    return std::clamp(position, 0.0f, 1.0f);
}

void KurlosSelector::ScrollToItem(const IInventoryItem& item) {
    const DataList fresh = GetAvailableData();
    const std::string id = item.GetUniqueId();
    auto found = FindItem(fresh, id);
    if (found == fresh.end()) {
        eng::Log::Warning(
            "The item '" + id + "' is not in the " + CollectionType + " selector; nothing to scroll to.",
            this);
        return;
    }
    // The index counts within the filtered strip, so the position is worked out from that strip's
    // size and not the collection's.
    const int index = static_cast<int>(found - fresh.begin());
    ScrollTo(ScrollToItemPosition(index, static_cast<int>(fresh.size())), kScrollToItemDuration);
}

std::vector<DisplayableSelectorData> KurlosSelector::GetAvailableData() {
    KurlosInventory* inventory = KurlosInventory::Instance();
    ItemCollectionRepository* repository = inventory ? inventory->GetItemCollectionRepository() : nullptr;
    InventoryItemCollection* collection = repository ? repository->GetCollection(CollectionType) : nullptr;
    LevelSeries* series = Series();
    if (!inventory || !collection || !series) {
        eng::Log::Warning(
            "The " + CollectionType + " selector has no inventory, collection or level series to show.",
            this);
        return {};
    }
    // A level index outside the series, or a level of another type, gives null and is treated as
    // an ordinary level without revenge.
    const auto* current = dynamic_cast<const KurlosLevel*>(
        level >= 0 && level < series->LevelCount() ? series->GetLevels()[static_cast<size_t>(level)].get()
                                                   : nullptr);
    const bool revengeLevel = current && current->RevengeLevel;
    const bool vip = isLevelSpecial;

    StripLists lists;
    // Owned items carry -1 for level and day, so the progression lock does not catch them for any
    // day from 0 up. The VIP flag is the strip's own, the same for all entries.
    for (const auto& item : inventory->GetUnlockedItems<IDisplayableInventoryItem>(
             CollectionType, InventoryItemSortOption::OldestFirs))
        lists.owned.emplace_back(item, -1, -1, vip);

    // A reward not owned yet, of this strip's kind, as the level that hands it out.
    auto offered =
        [&](const std::shared_ptr<eng::Asset>& reward) -> std::shared_ptr<IDisplayableInventoryItem> {
        auto item = std::dynamic_pointer_cast<IDisplayableInventoryItem>(reward);
        // Rewards of another collection and those already unlocked are left out; the unlocked ones
        // come in through the owned list.
        if (!item || !collection->Contains(item.get()) || inventory->IsUnlocked(item.get())) return nullptr;
        return item;
    };
    int global = 0;
    for (size_t d = 0; d < series->Days.size(); ++d) {
        // An empty day is skipped but still counts in the day number, which is taken from d.
        if (!series->Days[d]) continue;
        for (const std::shared_ptr<Level>& each : series->Days[d]->Levels) {
            const int unlockLevel = global + 1, unlockDay = static_cast<int>(d) + 1;
            // Counted before the null check below, so an empty level slot still uses up a number
            // and later levels keep theirs.
            ++global;
            const auto* kurlosLevel = dynamic_cast<const KurlosLevel*>(each.get());
            if (!each) continue;
            // VIP rewards keep the level and day that hand them out, as level rewards do, so on a
            // regular level they stay locked until that day is behind the player.
            if (auto reward = offered(each->LevelReward))
                lists.levelReward.emplace_back(reward, unlockLevel, unlockDay, vip);
            else if (auto special = kurlosLevel ? offered(kurlosLevel->SpecialReward) : nullptr)
                lists.specialReward.emplace_back(special, unlockLevel, unlockDay, vip);
            // Checked apart from the pair above: a level can add a revenge reward besides its
            // level reward or special reward, but a special reward is listed only when the level
            // reward is not offered.
            if (auto revenge = kurlosLevel ? offered(kurlosLevel->RevengeLevelReward) : nullptr)
                lists.revengeReward.emplace_back(revenge, unlockLevel, unlockDay, vip);
        }
    }

    const auto revengeSpecials = RevengeSpecialItems();
    for (const auto& special : revengeSpecials) {
        // Taken out of the owned list as it is added here, so the item does not appear twice in
        // the joined strip.
        if (!special || !inventory->IsUnlocked(special.get())) continue;
        // Only the strip's own kind: the owned list holds nothing else.
        if (std::optional<Data> owned = TakeItem(lists.owned, *special)) lists.ownedSpecial.push_back(*owned);
    }

    DataList strip;
    if (!revengeLevel) {
        for (const DataList* part : {&lists.owned, &lists.ownedSpecial, &lists.specialReward,
                                     &lists.revengeReward, &lists.levelReward})
            Append(strip, *part);
    } else if (isLevelSpecial) {
        // On a special revenge level the revenge items go to the end, after everything else.
        for (const DataList* part : {&lists.owned, &lists.specialReward, &lists.levelReward,
                                     &lists.ownedSpecial, &lists.revengeReward})
            Append(strip, *part);
    } else if (IsOneOf(CollectionType,
                       {"Pose", "Hairstyle", "Decoration", "Necklaces", "Earings", "Glasses"})) {
        // Specials found in neither list are added with day -1, so that every special of this
        // collection can be shown on a revenge level.
        for (const auto& special : revengeSpecials) {
            auto item = std::dynamic_pointer_cast<IDisplayableInventoryItem>(special);
            if (item && collection->Contains(item.get()) && !ListsItem(lists.ownedSpecial, *item) &&
                !ListsItem(lists.revengeReward, *item))
                lists.revengeReward.emplace_back(item, -1, -1, vip);
        }
        // Follows the order of the settings' list, whichever of the two lists holds the item.
        // Revenge rewards that are not among the specials stay behind and are not shown.
        for (const auto& special : revengeSpecials) {
            if (!special) continue;
            if (std::optional<Data> taken = TakeItem(lists.revengeReward, *special))
                strip.push_back(*taken);
            else if (std::optional<Data> owned = TakeItem(lists.ownedSpecial, *special))
                strip.push_back(*owned);
        }
        // Only this collection goes on with the ordinary items; for the other kinds named above
        // the strip ends with the specials.
        if (CollectionType == ItemCollectionTypes::Decoration)
            for (const DataList* part : {&lists.owned, &lists.specialReward, &lists.levelReward})
                Append(strip, *part);
    } else {
        // The remaining collections keep all their items on a revenge level, with the revenge ones
        // in front.
        for (const DataList* part : {&lists.ownedSpecial, &lists.revengeReward, &lists.owned,
                                     &lists.specialReward, &lists.levelReward})
            Append(strip, *part);
    }

    // Filtering comes before locking because the lock rules need each item's final position.
    strip = FilterAvailableData(std::move(strip));
    for (size_t i = 0; i < strip.size(); ++i)
        strip[i].LockType = GetItemLockType(static_cast<int>(i), strip[i]);
    return strip;
}

// The first rule that matches wins, so the order of the checks matters. A special level locks
// nothing.
SelectorLockType KurlosSelector::GetItemLockType(int buttonIndex, const DisplayableSelectorData& data) {
    if (isLevelSpecial) return SelectorLockType::None;
    KurlosInventory* inventory = KurlosInventory::Instance();
    const IInventoryItem* item = data.Item.get();
    const bool owned = inventory && inventory->IsUnlocked(item);

    LevelSeries* series = Series();
    const auto* current =
        dynamic_cast<const KurlosLevel*>(series && level >= 0 && level < series->LevelCount()
                                             ? series->GetLevels()[static_cast<size_t>(level)].get()
                                             : nullptr);
    // On a revenge level ownership alone decides for its specials, ahead of the position and day
    // rules.
    if (current && current->RevengeLevel && HoldsItem(RevengeSpecialItems(), item))
        return owned ? SelectorLockType::None : SelectorLockType::RV;

    // The first three positions are locked whether or not the item is owned, and before the day is
    // looked at.
    if (IsOneOf(CollectionType, {"Necklaces", "Earings", "Glasses", "HeadAccessories"}) && buttonIndex >= 0 &&
        buttonIndex <= 2)
        return SelectorLockType::RV;
    // Position 0 is left to the rules below, so the first item is not locked by this one.
    if (IsOneOf(CollectionType, {"Eyeshadow", "Lipstick", "Sticker"}) &&
        (buttonIndex == 1 || buttonIndex == 2))
        return SelectorLockType::RV;

    // The day that hands out the item must be past, not just reached: on day 3 a reward of day 3
    // is still locked and one of day 2 goes on to the rules below.
    if (data.UnlockDay >= day) return SelectorLockType::Progression;
    if (!LockItemsWithRV) return SelectorLockType::None;
    // With a value of 2, positions 0 and 1 stay open and the periodic lock can start at position
    // 2.
    if (buttonIndex < FirstXUnlockedIetms) return SelectorLockType::None;

    InventorySettings* settings = inventory ? inventory->Settings() : nullptr;
    const InitialInventory* initial = settings ? settings->GetInitialInventory().get() : nullptr;
    // The periodic lock touches only items of the initial inventory, so an item earned later stays
    // open even in a matching position. Without settings or an initial inventory nothing is locked
    // here.
    if (PeriodicSlot(buttonIndex, LockEvryXItem) == PeriodicSlot(FirstXUnlockedIetms, LockEvryXItem) &&
        initial && HoldsItem(initial->InitialUnlockedInventoryItems, item))
        return SelectorLockType::RV;
    return SelectorLockType::None;
}

}  // namespace kurlos
