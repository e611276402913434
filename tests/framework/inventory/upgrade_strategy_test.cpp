// The level-based catch-up: which earlier level rewards are handed out again at start-up.

#include "framework/inventory/level_based_inventory_upgrade_strategy.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "framework/inventory/inventory_item.h"
#include "framework/levels/level_flow_settings.h"

namespace {

using Ids = std::vector<std::string>;

// Days of 3, 2 and 2 levels; rewards on levels 0, 2, 3 and 6 (play order).
class LevelRewardsTest : public ::testing::Test {
protected:
    // Builds seven levels. The index is not reset between days, so it is the level's place in the
    // whole series: day one holds 0 to 2, day two 3 and 4, day three 5 and 6. The reward ids carry
    // that index, so "reward3" belongs to the first level of the second day.
    void SetUp() override {
        const std::vector<int> dayLengths{3, 2, 2};
        const std::vector<bool> rewarded{true, false, true, true, false, false, true};
        int index = 0;
        for (int length : dayLengths) {
            auto day = std::make_shared<kurlos::LevelDay>();
            for (int i = 0; i < length; ++i, ++index) {
                auto level = std::make_shared<kurlos::Level>();
                if (rewarded[static_cast<size_t>(index)]) {
                    auto reward = std::make_shared<kurlos::DisplayableInventoryItem>();
                    reward->UniqueId = "reward" + std::to_string(index);
                    level->LevelReward = reward;
                }
                day->Levels.push_back(level);
            }
            series->Days.push_back(day);
        }
    }
    // Turns the result into ids that are easy to compare. The items are plain pointers to rewards
    // owned by the levels, so they are read while series is alive.
    Ids Unlocked(int lastCompleted) {
        Ids ids;
        for (const auto* item :
             kurlos::LevelBasedInventoryUpgradeStrategy::ItemsToUnlock(*series, lastCompleted))
            ids.push_back(item->GetUniqueId());
        return ids;
    }
    std::shared_ptr<kurlos::LevelSeries> series = std::make_shared<kurlos::LevelSeries>();
};

// The last completed index is an exclusive upper bound. For 3, levels 0, 1 and 2 are looked at,
// which gives reward0 and reward2 but not the reward of level 3. For 40, the walk ends with the
// series and includes all four rewards.
TEST_F(LevelRewardsTest, RewardsOfTheLevelsBeforeTheLastCompletedOne) {
    struct Case {
        int lastCompleted;
        Ids expected;
    };
    const std::vector<Case> cases{
        {-1, {}},  // nothing played
        {0, {}},   // its own reward came with the level
        {1, {"reward0"}},
        {3, {"reward0", "reward2"}},  // across a day boundary
        {5, {"reward0", "reward2", "reward3"}},
        {6, {"reward0", "reward2", "reward3"}},              // level 6's own reward is not included
        {40, {"reward0", "reward2", "reward3", "reward6"}},  // a stored index past a shortened series
    };
    for (const Case& c : cases)
        EXPECT_EQ(Unlocked(c.lastCompleted), c.expected) << "last completed " << c.lastCompleted;
}

TEST_F(LevelRewardsTest, ReadsTheSeriesOfTheLevelFlowSettings) {
    eng::AssetDatabase db{{}};
    auto flow = std::make_shared<kurlos::LevelFlowSettings>();
    flow->levelSeries = series;
    // The settings object is put into the database by hand, so no content files are needed and the
    // strategy finds this series by itself.
    db.SetSettingsInstance(kurlos::LevelFlowSettings::StaticType(), flow);
    kurlos::LevelBasedInventoryUpgradeStrategy strategy;
    // Index 4 covers levels 0 to 3, whose rewards are reward0, reward2 and reward3.
    EXPECT_EQ(strategy.GetItemsToUnlockOnUpdate(4).size(), 3u);
}

TEST(LevelRewards, NoSeriesIsLoggedAndUnlocksNothing) {
    eng::AssetDatabase db{{}};
    // The settings exist but have no series, so the error concerns the missing series and not
    // missing settings.
    db.SetSettingsInstance(kurlos::LevelFlowSettings::StaticType(),
                           std::make_shared<kurlos::LevelFlowSettings>());
    eng::LogCapture log;
    kurlos::LevelBasedInventoryUpgradeStrategy strategy;
    EXPECT_TRUE(strategy.GetItemsToUnlockOnUpdate(5).empty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "No level series set in Level Flow Settings. Bailing on inventory upgrade."));
}

}  // namespace
