#pragma once
// What the game's strips need to know about an item besides the inventory: whether the series
// hands it out as a VIP reward, and the lock arithmetic of the periodic video lock.

#include <memory>
#include <vector>

#include "framework/inventory/inventory_item.h"
#include "framework/levels/level_series.h"

namespace kurlos {

// The SpecialReward of every level of the series that has one, in play order.
std::vector<std::shared_ptr<IInventoryItem>> SeriesSpecialRewards(const LevelSeries* series);
// Whether a list holds an item with this item's id.
bool HoldsItem(const std::vector<std::shared_ptr<IInventoryItem>>& items, const IInventoryItem* item);

// `index` modulo `period`, where a period of 0 leaves the index as it is (no division by zero).
int PeriodicSlot(int index, int period);

}  // namespace kurlos
