/*
 * Checks level data at two ends: a small hand-written record whose fields are compared after
 * loading, and the game's own level series, walked day by day and then level by level. Both tests
 * load through an asset database and finish by requiring that no error or warning was logged. The
 * log capture starts before the first record is loaded, so a complaint that still leaves a usable
 * object fails the test too.
 */
#include "game/flow/kurlos_level.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "framework/levels/level_flow_settings.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(KurlosLevel, ReadsEveryFieldOfTheRecord) {
    testing_support::TempDir content;
    content.Write("items/bob.json", R"({"type": "DisplayableInventoryItem", "UniqueId": "Hairstyle_Bob"})");
    content.Write("items/gold.json", R"({"type": "DisplayableInventoryItem", "UniqueId": "Necklaces_Gold"})");
    // The record leaves out SpecialCharacterConfiguration, RevengeMaleCharacterConfiguration and
    // RevengeLevelReward, so the checks below also cover what an unwritten field becomes. Item
    // paths are relative to the directory given to the database.
    content.Write("levels/l.json", R"({"type": "KurlosLevel",
        "CharacterConfiguration": {"name": "Ava"},
        "SpecialAfterLevel": true, "SpecialType": "VIP",
        "SpecialReward": "items/gold.json", "VipChatBubbleMessage": "Make me shine!",
        "SkippablePhases": {"KurlosStraightening": true, "Posing": true, "RevengeSunglassesSelection": true},
        "RequestedItem": "items/bob.json", "LevelReward": "items/gold.json", "RvChoice": true,
        "RevengeLevel": true, "RevengeLevelTarget": "items/gold.json", "RevengeCTAText": "Help her!",
        "RevengeNarrative": "Once upon a time"})");
    eng::AssetDatabase db({content.Path()});
    eng::LogCapture log;
    auto level = db.Load<kurlos::Level>("levels/l.json");
    // The log may be empty even when loading fails, and back() on an empty list is undefined,
    // hence the test before it.
    ASSERT_TRUE(level) << (log.Entries().empty() ? "" : log.Entries().back().message);
    auto* k = eng::Cast<kurlos::KurlosLevel>(level.get());
    ASSERT_TRUE(k);
    EXPECT_EQ(k->CharacterConfiguration->Name(), "Ava");
    // Configurations not written are there, empty.
    ASSERT_TRUE(k->SpecialCharacterConfiguration);
    ASSERT_TRUE(k->RevengeMaleCharacterConfiguration);
    EXPECT_EQ(k->SpecialReward->GetUniqueId(), "Necklaces_Gold");
    EXPECT_EQ(k->RequestedItem->GetUniqueId(), "Hairstyle_Bob");
    EXPECT_EQ(k->LevelReward.get(), k->SpecialReward.get());  // one record, shared by address
    EXPECT_EQ(k->VipChatBubbleMessage, "Make me shine!");
    EXPECT_TRUE(k->SkippablePhases.KurlosStraightening);
    EXPECT_TRUE(k->SkippablePhases.Posing);
    EXPECT_TRUE(k->SkippablePhases.RevengeSunglassesSelection);
    // Phases that SkippablePhases does not name read as false.
    EXPECT_FALSE(k->SkippablePhases.KurlosSelection);
    EXPECT_FALSE(k->SkippablePhases.Coloring);
    EXPECT_TRUE(k->RvChoice);
    EXPECT_TRUE(k->RevengeLevel);
    EXPECT_EQ(k->RevengeCTAText, "Help her!");
    EXPECT_EQ(k->RevengeNarrative, "Once upon a time");
    // An unwritten item reference stays null, unlike the unwritten configurations above, which
    // exist but are empty.
    EXPECT_FALSE(k->RevengeLevelReward);
    EXPECT_EQ(k->GetLevelId(3, true), "Level_3_VIP");
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST(GameContent, LevelSeriesIsPlayable) {
    eng::AssetDatabase db({KURLOS_CONTENT_DIR});
    eng::LogCapture log;
    kurlos::LevelFlowSettings* settings = kurlos::LevelFlowSettings::GlobalInstance();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->SendAnalyticsEvents());
    kurlos::LevelSeries* series = settings->GetLevelSeries();
    ASSERT_TRUE(series);
    ASSERT_GE(series->Days.size(), 3u);
    // A set keeps each length once: days of 3, 3, 4 and 5 levels give {3, 4, 5} and pass, while 3,
    // 3 and 4 give only two lengths and fail.
    std::set<size_t> dayLengths;
    for (const auto& day : series->Days) {
        ASSERT_TRUE(day);
        EXPECT_FALSE(day->Levels.empty());
        dayLengths.insert(day->Levels.size());
    }
    EXPECT_GE(dayLengths.size(), 3u) << "days of different lengths";
    ASSERT_GE(series->LevelCount(), 12);

    int specials = 0;
    std::set<const kurlos::Level*> seen;
    for (const auto& level : series->GetLevels()) {
        SCOPED_TRACE(level->Name());
        // Records are shared by address, so the same level file listed in two places shows up as a
        // repeated pointer, and insert then returns false in second.
        EXPECT_TRUE(seen.insert(level.get()).second) << "a level record played twice";
        auto* k = eng::Cast<kurlos::KurlosLevel>(level.get());
        ASSERT_TRUE(k) << "every level is a KurlosLevel";
        EXPECT_TRUE(k->RequestedItem);
        if (k->SpecialAfterLevel) {
            ++specials;
            EXPECT_FALSE(k->SpecialType.empty());
            // Either reward will do, so a special level may leave SpecialReward unset if it has a
            // RevengeLevelReward.
            EXPECT_TRUE(k->SpecialReward || k->RevengeLevelReward) << "a special level needs a reward";
        }
    }
    EXPECT_GE(specials, 2);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

}  // namespace
