/*
 * Walks the lists it is given and matches items by id, not by pointer, so two objects with the
 * same id count as one item.
 */
#include "game/ui/selectors/selector_item_rules.h"

#include <algorithm>

#include "game/flow/kurlos_level.h"

namespace kurlos {

std::vector<std::shared_ptr<IInventoryItem>> SeriesSpecialRewards(const LevelSeries* series) {
    std::vector<std::shared_ptr<IInventoryItem>> rewards;
    if (!series) return rewards;
    // A reward that two levels share is listed twice, which does not change what HoldsItem
    // answers.
    for (const std::shared_ptr<Level>& level : series->GetLevels())
        if (const auto* kurlosLevel = dynamic_cast<const KurlosLevel*>(level.get());
            kurlosLevel && kurlosLevel->SpecialReward)
            rewards.push_back(kurlosLevel->SpecialReward);
    return rewards;
}

bool HoldsItem(const std::vector<std::shared_ptr<IInventoryItem>>& items, const IInventoryItem* item) {
    if (!item) return false;
    const std::string id = item->GetUniqueId();
    return std::any_of(items.begin(), items.end(), [&id](const std::shared_ptr<IInventoryItem>& held) {
        return held && held->GetUniqueId() == id;
    });
}

// With a period of 2, indices 0 to 3 give slots 0, 1, 0, 1.
int PeriodicSlot(int index, int period) {
    return period == 0 ? index : index % period;
}

}  // namespace kurlos
