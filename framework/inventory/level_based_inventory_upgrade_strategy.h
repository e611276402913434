#pragma once
// The game's catch-up rule: the rewards of the levels before the last completed one, taken from
// the level series of the level flow settings.

#include "framework/inventory/inventory_upgrade_strategy.h"

namespace kurlos {

class LevelSeries;

class LevelBasedInventoryUpgradeStrategy final : public IInventoryUpgradeStrategy {
public:
    std::vector<const IInventoryItem*> GetItemsToUnlockOnUpdate(int lastCompletedLevelIndex) override;

    // The same over a given series (tests, tools).
    static std::vector<const IInventoryItem*> ItemsToUnlock(const LevelSeries& series,
                                                            int lastCompletedLevelIndex);
};

}  // namespace kurlos
