// The game's item strip: which items it shows in which order, which of them are locked and why,
// and the periodic rewarded-video lock.

#include <gtest/gtest.h>

#include <set>

#include "tests/game/ui/selector_fixture.h"
#include "tests/support/case_name.h"

namespace selector_test {
namespace {

using testing_support::CaseName;

// ---- the periodic video lock over a strip of starter items ----

struct PeriodCase {
    const char* name;
    int firstX, every;
    // Slots that must be behind a video; the others must be free. Counting starts at the first
    // slot that is not kept free, so firstX 2 with a period of 3 gives 2, 5 and 8.
    std::set<int> rvIndices;  // of ten starter items
};

class PeriodicLockTest : public SelectorFixture, public ::testing::WithParamInterface<PeriodCase> {};

// The series holds one level without a reward, so the strip contains the ten starters and nothing
// that progression could lock.
TEST_P(PeriodicLockTest, StarterItemsAreOfferedBehindAVideoOnTheirPeriod) {
    const PeriodCase& c = GetParam();
    MakeSeries({{LevelPlan{}}});
    for (int i = 0; i < 10; ++i) MakeItem("Kurlos", "Starter" + std::to_string(i), true);
    kurlos::KurlosSelector& strip = Strip("Kurlos");
    strip.FirstXUnlockedIetms = c.firstX;
    strip.LockEvryXItem = c.every;
    strip.day = 0;
    const auto data = strip.GetAvailableData();
    // Stops the test on a wrong size, because the loop below indexes ten entries without checking.
    ASSERT_EQ(data.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(data[i].LockType, c.rvIndices.count(i) ? SelectorLockType::RV : SelectorLockType::None)
            << i;
}

INSTANTIATE_TEST_SUITE_P(
    Periods, PeriodicLockTest,
    ::testing::Values(
        PeriodCase{"every second from the third", 2, 2, {2, 4, 6, 8}},
        PeriodCase{"every third from the third", 2, 3, {2, 5, 8}},
        // A period of 0 reads the index as it is: only the first locked slot matches.
        PeriodCase{"a period of zero locks only the third", 2, 0, {2}},
        PeriodCase{"a period of minus one locks every one from the third", 2, -1, {2, 3, 4, 5, 6, 7, 8, 9}},
        PeriodCase{"none kept free with period one", 0, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}),
    [](const auto& info) { return CaseName(info.param.name); });

// ---- one data point's lock by the rules before the period ----

struct LockCase {
    const char* name;
    const char* collection;
    // The slot handed straight to GetItemLockType; the strip need not hold that many items.
    int index;
    int unlockDay;  // of the data point; -1 for owned items
    int currentDay;
    bool special, starter, lockWithRv;
    SelectorLockType expected;
};

class LockRuleTest : public SelectorFixture, public ::testing::WithParamInterface<LockCase> {};

// Asks for the lock of one hand-made data point instead of reading the strip's list, so slot,
// unlock day and current day can be combined freely.
TEST_P(LockRuleTest, TheFirstMatchingRuleDecides) {
    const LockCase& c = GetParam();
    MakeSeries({{LevelPlan{}}});
    Item item = MakeItem(c.collection, "Item", c.starter);
    kurlos::KurlosSelector& strip = Strip(c.collection);
    strip.day = c.currentDay;
    strip.isLevelSpecial = c.special;
    strip.LockItemsWithRV = c.lockWithRv;
    // An owned item carries -1 for both level and day. The other cases share level 3, since they
    // differ in their day. The special flag goes to the data point as well as to the strip.
    DisplayableSelectorData data(item, c.unlockDay < 0 ? -1 : 3, c.unlockDay, c.special);
    EXPECT_EQ(strip.GetItemLockType(c.index, data), c.expected);
}

constexpr auto None = SelectorLockType::None;
constexpr auto Progression = SelectorLockType::Progression;
constexpr auto RV = SelectorLockType::RV;

// The rows pin the order of the rules: a special level beats everything, the video slots of
// lipstick, sticker and jewellery strips beat progression, and the periodic lock on starters comes
// after those. The two rows with unlock day 5 fix the boundary: current day 5 still locks and 6 is
// free, so the equal day counts as locked.
INSTANTIATE_TEST_SUITE_P(
    Rules, LockRuleTest,
    ::testing::Values(
        LockCase{"a lipstick strip keeps its first button free", "Lipstick", 0, -1, 0, false, false, true,
                 None},
        LockCase{"a lipstick strips second button is behind a video", "Lipstick", 1, -1, 0, false, false,
                 true, RV},
        LockCase{"a sticker strips third button is behind a video", "Sticker", 2, -1, 0, false, false, true,
                 RV},
        LockCase{"a necklace strips first button is behind a video", "Necklaces", 0, -1, 0, false, false,
                 true, RV},
        LockCase{"jewellery slots are video locked even when progression would lock", "Glasses", 2, 9, 0,
                 false, false, true, RV},
        LockCase{"a special level frees every button", "Lipstick", 1, 9, 0, true, true, true, None},
        LockCase{"a reward of day index 4 is locked on day index 5", "Kurlos", 6, 5, 5, false, false, true,
                 Progression},
        LockCase{"and free on day index 6", "Kurlos", 6, 5, 6, false, false, true, None},
        LockCase{"owned items are never progression locked", "Kurlos", 3, -1, 0, false, false, true, None},
        LockCase{"without the video lock a starter is free", "Kurlos", 2, -1, 0, false, true, false, None},
        LockCase{"the first buttons are kept free", "Kurlos", 1, -1, 0, false, true, true, None},
        LockCase{"only starter items take the periodic lock", "Kurlos", 2, -1, 0, false, false, true, None}),
    [](const auto& info) { return CaseName(info.param.name); });

// ---- which items the strip shows, in which order ----

class StripContentTest : public SelectorFixture {
protected:
    // Two days: a level reward and a VIP reward on day one, a level reward and a revenge reward on
    // day two; two starters owned; one revenge special owned, one not.
    void MakeWorld(bool currentIsRevenge) {
        // The three starters are listed as owned in the order they are made here, which the
        // expected lists below rely on.
        starterA = MakeItem("Necklaces", "StarterA", true);
        starterB = MakeItem("Necklaces", "StarterB", true);
        ownedSpecial = MakeItem("Necklaces", "OwnedSpecial", true);
        freshSpecial = MakeItem("Necklaces", "FreshSpecial");
        rewardA = MakeItem("Necklaces", "RewardA");
        vip = MakeItem("Necklaces", "Vip");
        rewardB = MakeItem("Necklaces", "RewardB");
        revengeReward = MakeItem("Necklaces", "RevengeReward");
        // An item of another collection given as a reward in the same series. It must not appear
        // in a necklace strip, but its level still counts, which makes Vip a reward of level 2.
        Item otherKind = MakeItem("Kurlos", "OtherKind");
        revenge->revengeLevelSpecialItems = {ownedSpecial, freshSpecial};
        // Levels are numbered through the whole series and not per day: RewardA is on level 1,
        // OtherKind and Vip are on level 2, and RewardB and RevengeReward are on level 3, the
        // first level of day two.
        MakeSeries({{LevelPlan{rewardA}, LevelPlan{otherKind, vip}},
                    {LevelPlan{rewardB, nullptr, revengeReward, currentIsRevenge}}});
    }
    Item starterA, starterB, ownedSpecial, freshSpecial, rewardA, vip, rewardB, revengeReward;
};

// Items fall into three groups: owned ones, then VIP and revenge rewards, then ordinary level
// rewards, with series order kept inside a group. FreshSpecial is neither owned nor a reward of a
// level, so a regular level leaves it out.
TEST_F(StripContentTest, ARegularLevelShowsOwnedThenSpecialsThenRewardsWithTheirLevelAndDay) {
    MakeWorld(false);
    kurlos::KurlosSelector& strip = Strip("Necklaces");
    strip.level = 0;
    strip.day = 0;
    const auto data = strip.GetAvailableData();
    EXPECT_EQ(Ids(data), (std::vector<std::string>{"StarterA", "StarterB", "OwnedSpecial", "Vip",
                                                   "RevengeReward", "RewardA", "RewardB"}));
    ASSERT_EQ(data.size(), 7u);
    EXPECT_EQ(data[2].UnlockLevel, -1) << "an owned special is owned";
    // The VIP reward of the second level of the first day is not owned: it keeps its level and
    // day, and is locked until that day is behind the player.
    EXPECT_EQ(data[3].UnlockLevel, 2);
    EXPECT_EQ(data[3].UnlockDay, 1);
    EXPECT_EQ(data[3].LockType, SelectorLockType::Progression);
    // Day one has two levels, so the first level of day two is number 3. The strip's own level and
    // day count from 0, while the unlock values count from 1.
    EXPECT_EQ(data[4].UnlockLevel, 3);
    EXPECT_EQ(data[4].UnlockDay, 2);
    EXPECT_EQ(data[5].UnlockLevel, 1);
    EXPECT_EQ(data[6].UnlockDay, 2);
    // The current day is 0 and the unlock days are 1 and 2, so everything after the three owned
    // items is still locked.
    for (size_t i = 3; i < data.size(); ++i) EXPECT_EQ(data[i].LockType, SelectorLockType::Progression) << i;
}

struct OrderCase {
    const char* name;
    const char* collection;
    bool special;
    // The complete expected strip; an item left out of the list must not be shown.
    std::vector<std::string> ids;
};

// Takes MakeWorld and its items from StripContentTest and adds the parameter through the
// interface, because that fixture is already a test class.
class RevengeOrderTest : public StripContentTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RevengeOrderTest, ARevengeLevelPutsItsSpecialsWhereItsKindWantsThem) {
    const OrderCase& c = GetParam();
    MakeWorld(true);
    kurlos::KurlosSelector& strip = Strip(c.collection);
    // Counted from 0 over the whole series: index 2 is the third level, which is the first one of
    // the second day.
    strip.level = 2;  // the revenge level
    strip.day = 1;
    strip.isLevelSpecial = c.special;
    const auto data = strip.GetAvailableData();
    EXPECT_EQ(Ids(data), c.ids);
    for (const auto& d : data) {
        // Items are compared by pointer, which works because the strip hands back the same objects
        // MakeItem created. The special row does not list FreshSpecial, so its lock is checked for
        // the jewellery row.
        if (d.Item == freshSpecial && !c.special) {
            EXPECT_EQ(d.LockType, SelectorLockType::RV) << "not owned";
        }
        if (d.Item == ownedSpecial) {
            // In the jewellery row this item sits in slot 0, which the rule table above puts
            // behind a video for necklaces. On a revenge level, owning the special frees it.
            EXPECT_EQ(d.LockType, SelectorLockType::None) << "owned";
        }
    }
}

// With the special flag the usual strip stays and the specials move to its end, without the
// unowned FreshSpecial. Without the flag a jewellery strip drops starters and rewards altogether.
INSTANTIATE_TEST_SUITE_P(
    Orders, RevengeOrderTest,
    ::testing::Values(
        OrderCase{"special variant",
                  "Necklaces",
                  true,
                  {"StarterA", "StarterB", "Vip", "RewardA", "RewardB", "OwnedSpecial", "RevengeReward"}},
        OrderCase{"jewellery shows only the specials", "Necklaces", false, {"OwnedSpecial", "FreshSpecial"}}),
    [](const auto& info) { return CaseName(info.param.name); });

// The owned special belongs to two groups, the specials and the owned items, yet must be listed
// once, at the front. The revenge reward follows it, then the remaining owned item and the level's
// ordinary reward.
TEST_F(StripContentTest, OtherKindsOnARevengeLevelLeadWithTheSpecials) {
    Item starter = MakeItem("Lipstick", "Starter", true);
    Item owned = MakeItem("Lipstick", "OwnedSpecial", true);
    Item reward = MakeItem("Lipstick", "Reward");
    Item revengeOnly = MakeItem("Lipstick", "RevengeReward");
    revenge->revengeLevelSpecialItems = {owned};
    MakeSeries({{LevelPlan{reward, nullptr, revengeOnly, true}}});
    kurlos::KurlosSelector& strip = Strip("Lipstick");
    EXPECT_EQ(Ids(strip.GetAvailableData()),
              (std::vector<std::string>{"OwnedSpecial", "RevengeReward", "Starter", "Reward"}));
}

}  // namespace
}  // namespace selector_test
