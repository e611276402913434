/*
 * Pins down the index arithmetic of a level series and how series and settings are read from
 * files. A level has one global index that runs through the days in order, and the tests convert
 * it to a day and a position, back again, and on to the next level. Most series are built in
 * memory with LevelWorld::MakeSeries from a list of day sizes. The SeriesFiles fixture instead
 * writes JSON into a temporary folder and goes through an asset database.
 */
#include "framework/levels/level_series.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "framework/levels/level_flow_settings.h"
#include "tests/framework/levels/level_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using levels_test::LevelWorld;

// One row: a global index with the day and the position inside that day it should map to.
struct DayCase {
    int global;
    int day;
    int inDay;
};

TEST(LevelSeries, DayAndPositionOfAGlobalIndex) {
    // Days start at global indices 0, 3 and 5. Index 4 is therefore 4 - 3 = 1 inside day 1, and
    // index 8 is 8 - 5 = 3 inside day 2, the last of the nine levels.
    auto series = LevelWorld::MakeSeries({3, 2, 4});
    const DayCase cases[] = {
        {0, 0, 0},
        {2, 0, 2},
        {3, 1, 0},
        {4, 1, 1},
        {5, 2, 0},
        {8, 2, 3},
        // Past the end reads as the first day's first level.
        {9, 0, 0},
        {100, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("global index " + std::to_string(c.global));
        EXPECT_EQ(series->GetDayIndex(c.global), c.day);
        EXPECT_EQ(series->GetLevelIndexInDay(c.global), c.inDay);
        // The way back holds just for real indices. Index 9 reads as day 0, position 0, and that
        // pair maps back to 0, not 9.
        if (c.global < series->LevelCount()) {
            EXPECT_EQ(series->GetDay(c.global), series->Days[static_cast<size_t>(c.day)].get());
            EXPECT_EQ(series->GetGlobalLevelIndex(c.day, c.inDay), c.global);
            EXPECT_EQ(series->GetLevel(c.day, c.inDay), series->GetLevel(c.global));
        }
    }
}

struct NextCase {
    int index;
    int next;
};

// The expected value is index + 1 brought into 0..8 for nine levels. 20 gives 21 mod 9 = 3, and -5
// gives -4, which becomes -4 + 9 = 5 because a negative remainder must not come out.
TEST(LevelSeries, NextIndexWrapsToTheFirstLevel) {
    auto series = LevelWorld::MakeSeries({3, 2, 4});
    const NextCase cases[] = {
        {-1, 0},                       // nothing completed yet
        {0, 1},       {7, 8}, {8, 0},  // after the last level
        {20, 3},                       // a stored index from a longer series still wraps
        {-5, 5},                       // a damaged stored value still lands inside the series
        {INT_MAX, 2},                  // no overflow: (2^31) mod 9
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        EXPECT_EQ(series->GetGlobalNextLevelIndex(c.index), c.next);
    }
    // The overload that takes a level gives the same answer as its index would: the last level, 8,
    // wraps to 0, and 3 goes on to 4.
    EXPECT_EQ(series->GetGlobalNextLevelIndex(series->GetLevel(8)), 0);
    EXPECT_EQ(series->GetGlobalNextLevelIndex(series->GetLevel(3)), 4);
}

// With no levels there is no length to wrap by, so the result is plainly index + 1, and day
// lookups fall back to null and 0.
TEST(LevelSeries, EmptySeriesCountsOnWithoutWrapping) {
    kurlos::LevelSeries empty;
    EXPECT_EQ(empty.GetGlobalNextLevelIndex(-1), 0);
    EXPECT_EQ(empty.GetGlobalNextLevelIndex(4), 5);
    EXPECT_EQ(empty.GetDay(0), nullptr);
    EXPECT_EQ(empty.GetDayIndex(3), 0);
}

// GetLevels joins the days into one list whose order defines the global index, so position i in it
// must hold the level named "L" plus i.
TEST(LevelSeries, FlatListFollowsDayOrderAndFindsRecords) {
    auto series = LevelWorld::MakeSeries({2, 0, 3});
    const auto& levels = series->GetLevels();
    ASSERT_EQ(levels.size(), 5u);
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i]->Name(), "L" + std::to_string(i));
        EXPECT_EQ(series->GetGlobalLevelIndex(levels[i].get()), static_cast<int>(i));
    }
    // The empty day in the middle takes no index.
    EXPECT_EQ(series->GetDayIndex(2), 2);
    // Day 2, position 0 is 2 + 0 + 0 = 2: the two levels of day 0, none from day 1, then the
    // position itself.
    EXPECT_EQ(series->GetGlobalLevelIndex(2, 0), 2);
    // A level outside the series and a null pointer both give -1, so a caller has to check the
    // result before using it as an index.
    levels_test::TestLevel stranger;
    EXPECT_EQ(series->GetGlobalLevelIndex(&stranger), -1);
    EXPECT_EQ(series->GetGlobalLevelIndex(nullptr), -1);
}

TEST(LevelSeries, IndexOutsideTheSeriesIsAnError) {
    auto series = LevelWorld::MakeSeries({3});
    eng::LogCapture log;
    EXPECT_EQ(series->GetLevel(3), nullptr);
    EXPECT_EQ(series->GetLevel(-1), nullptr);
    // One error for each of the two failed lookups above. The count is taken before the day and
    // position lookups below, so it says nothing about whether those log.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Level index 3 is outside the level series (3 levels)."));
    // Position 3 is one past the end of a three-level day, and day 1 does not exist. Both give
    // null instead of running on into another level.
    EXPECT_EQ(series->GetLevel(0, 3), nullptr);
    EXPECT_EQ(series->GetLevel(1, 0), nullptr);
}

// First and last are judged within one day, not across the series. L2 is last in its day although
// L3 follows it, and the sole level of a day is both first and last.
TEST(LevelDay, FirstAndLastOfTheDay) {
    auto series = LevelWorld::MakeSeries({3, 1});
    kurlos::LevelDay& day = *series->Days[0];
    EXPECT_TRUE(day.IsLevelFirst(series->GetLevel(0)));
    EXPECT_FALSE(day.IsLevelLast(series->GetLevel(0)));
    EXPECT_FALSE(day.IsLevelFirst(series->GetLevel(1)));
    EXPECT_TRUE(day.IsLevelLast(series->GetLevel(2)));
    kurlos::LevelDay& single = *series->Days[1];
    EXPECT_TRUE(single.IsLevelFirst(series->GetLevel(3)));
    EXPECT_TRUE(single.IsLevelLast(series->GetLevel(3)));
    kurlos::LevelDay empty;
    // An empty day has no first or last level, so even null must not count as a match.
    EXPECT_FALSE(empty.IsLevelFirst(nullptr));
    EXPECT_FALSE(empty.IsLevelLast(nullptr));
}

struct IdCase {
    int index;
    bool special;
    std::string specialType;
    std::string id;
};

// The special type joins the id when the special flag is set, not merely because the level has a
// type: index 4 with "VIP" stays "Level_4" until the flag turns it into "Level_4_VIP".
TEST(Level, IdNamesIndexAndSpecialType) {
    const IdCase cases[] = {
        {0, false, "", "Level_0"},
        {4, false, "VIP", "Level_4"},
        {4, true, "VIP", "Level_4_VIP"},
        {11, true, "Revenge", "Level_11_Revenge"},
    };
    for (const auto& c : cases) {
        kurlos::Level level;
        level.SpecialType = c.specialType;
        EXPECT_EQ(level.GetLevelId(c.index, c.special), c.id);
    }
}

// The override sits beside the authored series and does not overwrite it, so passing null brings
// the authored one back.
TEST(LevelFlowSettings, OverrideReplacesTheAuthoredSeries) {
    kurlos::LevelFlowSettings settings;
    EXPECT_EQ(settings.GetLevelSeries(), nullptr);
    settings.levelSeries = LevelWorld::MakeSeries({1});
    EXPECT_EQ(settings.GetLevelSeries(), settings.levelSeries.get());
    auto other = LevelWorld::MakeSeries({2});
    settings.OverrideLevelSeries(other);
    EXPECT_EQ(settings.GetLevelSeries(), other.get());
    settings.OverrideLevelSeries(nullptr);
    EXPECT_EQ(settings.GetLevelSeries(), settings.levelSeries.get());
}

// Content for the file tests: two levels, a series of two days that uses level a twice, and
// settings that name the series by address.
struct SeriesFiles : ::testing::Test {
    testing_support::TempDir content;
    std::unique_ptr<eng::AssetDatabase> db;
    void SetUp() override {
        content.Write("levels/a.json", R"({"SpecialAfterLevel": true, "SpecialType": "VIP"})");
        content.Write("levels/b.json", R"({"LevelScene": {"SceneName": "extra"}})");
        content.Write("levels/series.json", R"({"Days": [
            {"Levels": ["levels/a.json", "levels/b.json"]},
            {"DontShowDayUI": true, "Levels": ["levels/a.json"]}]})");
        content.Write(
            "settings/LevelFlowSettings.json",
            R"({"levelSeries": "levels/series.json", "sendAnalyticsEvents": true, "useScenes": true})");
        // Built after the files are written, with the temporary folder as its one content root, so
        // addresses such as "levels/a.json" are relative to that folder.
        db = std::make_unique<eng::AssetDatabase>(std::vector<std::filesystem::path>{content.Path()});
    }
};

TEST_F(SeriesFiles, SettingsReadTheSeriesByAddress) {
    // GlobalInstance takes no database argument; the settings it returns carry the values written
    // by the fixture.
    kurlos::LevelFlowSettings* settings = kurlos::LevelFlowSettings::GlobalInstance();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->SendAnalyticsEvents());
    kurlos::LevelSeries* series = settings->GetLevelSeries();
    ASSERT_TRUE(series);
    // Counts entries, not distinct records: a and b on the first day and a again on the second
    // make 3.
    ASSERT_EQ(series->LevelCount(), 3);
    EXPECT_EQ(series->GetLevel(0)->Name(), "a");
    EXPECT_TRUE(series->GetLevel(0)->SpecialAfterLevel);
    EXPECT_EQ(series->GetLevel(1)->LevelScene.SceneName, "extra");
    // One record may sit in two days; its global index is where it first appears.
    EXPECT_EQ(series->GetLevel(2), series->GetLevel(0));
    EXPECT_EQ(series->GetGlobalLevelIndex(series->GetLevel(2)), 0);
    EXPECT_TRUE(series->Days[1]->DontShowDayUI);
}

TEST_F(SeriesFiles, BadFieldNamesTheFileAndTheField) {
    // "Levels" is a bare string where a list belongs. The load must return null, not a half-filled
    // series, and the message must give the path down to the list element, Days[0].Levels.
    content.Write("levels/bad.json", R"({"Days": [{"Levels": "levels/a.json"}]})");
    eng::LogCapture log;
    EXPECT_EQ(db->Load<kurlos::LevelSeries>("levels/bad.json"), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "levels/bad.json: field 'Days[0].Levels': expected a list, found a string"))
        << (log.Entries().empty() ? "" : log.Entries().back().message);
}

}  // namespace
