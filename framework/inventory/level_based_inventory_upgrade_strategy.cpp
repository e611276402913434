/*
 * Turns a level series into a list of rewards in play order and lets RewardsOfLevelsBefore cut it
 * at the last completed level. GetItemsToUnlockOnUpdate finds the series in the settings first and
 * unlocks nothing when there is none.
 */
#include "framework/inventory/level_based_inventory_upgrade_strategy.h"

#include "engine/core/log.h"
#include "framework/levels/level_flow_settings.h"
#include "framework/levels/level_series.h"

namespace kurlos {

std::vector<const IInventoryItem*> LevelBasedInventoryUpgradeStrategy::ItemsToUnlock(
    const LevelSeries& series, int lastCompletedLevelIndex) {
    // Only the regular reward counts: special and revenge rewards come with their own screens.
    std::vector<const IInventoryItem*> rewards;
    // A missing level adds a null instead of being left out, so place i in the list stays level i
    // and the cut falls at the right level.
    for (const auto& level : series.GetLevels())
        rewards.push_back(level ? eng::Cast<IInventoryItem>(level->LevelReward.get()) : nullptr);
    return RewardsOfLevelsBefore(rewards, lastCompletedLevelIndex);
}

std::vector<const IInventoryItem*> LevelBasedInventoryUpgradeStrategy::GetItemsToUnlockOnUpdate(
    int lastCompletedLevelIndex) {
    const LevelFlowSettings* flow = LevelFlowSettings::GlobalInstance();
    const LevelSeries* series = flow ? flow->GetLevelSeries() : nullptr;
    if (!series) {
        eng::Log::Error("No level series set in Level Flow Settings. Bailing on inventory upgrade.");
        return {};
    }
    return ItemsToUnlock(*series, lastCompletedLevelIndex);
}

}  // namespace kurlos
