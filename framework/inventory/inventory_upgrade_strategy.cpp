/*
 * Picks the rewards that sit in front of a given level index out of a play-ordered list, dropping
 * empty places.
 */
#include "framework/inventory/inventory_upgrade_strategy.h"

#include <algorithm>

namespace kurlos {

std::vector<const IInventoryItem*> RewardsOfLevelsBefore(
    const std::vector<const IInventoryItem*>& levelRewards, int lastCompletedLevelIndex) {
    std::vector<const IInventoryItem*> rewards;
    const int levelCount = static_cast<int>(levelRewards.size());
    // Index 3 with five levels gives levels 0 to 2; index -1 gives an empty list.
    const int end = std::min(levelCount, lastCompletedLevelIndex);
    for (int i = 0; i < end; ++i)
        if (levelRewards[static_cast<size_t>(i)]) rewards.push_back(levelRewards[static_cast<size_t>(i)]);
    return rewards;
}

}  // namespace kurlos
