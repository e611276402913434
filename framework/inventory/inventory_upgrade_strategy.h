#pragma once
// What the start-up catch-up unlocks: the rewards of levels completed before the inventory knew
// about them (a new reward added to an early level by an update, a lost store entry).

#include <vector>

#include "framework/inventory/inventory_item.h"

namespace kurlos {

class IInventoryUpgradeStrategy {
public:
    virtual ~IInventoryUpgradeStrategy() = default;
    virtual std::vector<const IInventoryItem*> GetItemsToUnlockOnUpdate(int lastCompletedLevelIndex) = 0;
};

// The level-based rule over the series' level rewards in play order (null where a level has
// none): the rewards of every level before lastCompletedLevelIndex. The completed level's own
// reward is handed out by the reward screen while it is played, so it is not part of the list.
std::vector<const IInventoryItem*> RewardsOfLevelsBefore(
    const std::vector<const IInventoryItem*>& levelRewards, int lastCompletedLevelIndex);

}  // namespace kurlos
