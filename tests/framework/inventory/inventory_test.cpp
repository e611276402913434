// The inventory's rules: loading over the initial inventory, unlocking, viewing, sorting, money
// and the level progress it keeps.

#include "framework/inventory/inventory.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/log.h"
#include "framework/analytics/analytics_manager.h"
#include "tests/framework/inventory/inventory_fixture.h"

namespace inventory_test {
namespace {

using kurlos::InventoryItemSortOption;
using kurlos::InventorySettings;
using Ids = std::vector<std::string>;

// Records what the inventory reports, the way the game's analytics would receive it.
class RecordingAnalytics final : public kurlos::AnalyticsManager {
    KURLOS_COMPONENT(RecordingAnalytics, kurlos::AnalyticsManager)
public:
    // Each call appends an id, repeats included, so a test can compare both which items were
    // reported and in what order.
    void ReportItemUnlockedEvent(const std::string& itemId) override { unlocked.push_back(itemId); }
    Ids unlocked;
};

// Adds three ready items to the shared fixture. The tests keep them in shared pointers and hand
// the inventory raw pointers from get(), so the items stay alive for the whole test body.
class InventoryTest : public InventoryFixture {
protected:
    std::shared_ptr<kurlos::DisplayableInventoryItem> a = Item("A"), b = Item("B"), c = Item("C");
};

TEST_F(InventoryTest, FirstRunStartsFromTheInitialInventory) {
    // The initial inventory is filled in before Create(), because the checks below read the state
    // the new inventory has right after loading.
    initial->InitialMoney = 75;
    initial->InitialUnlockedInventoryItems = {a, b, c};
    auto& inventory = Create();
    // The result is the same as putting each listed item at the front in turn: A, then B A, then C
    // B A. The viewed list grows at its end instead, which is why it reads A B C.
    EXPECT_EQ(inventory.UnlockedIds(), (Ids{"C", "B", "A"}));  // the last-listed first
    EXPECT_EQ(inventory.ViewedIds(), (Ids{"A", "B", "C"}));    // starting items never count as new
    EXPECT_EQ(inventory.GetCurrentMoney(), 75);
    // With nothing stored, the index reads -1, as 0 already stands for a completed first level,
    // while the shown number starts at 1.
    EXPECT_EQ(inventory.ReadLastCompletedLevelLevelIndex(), -1);
    EXPECT_EQ(inventory.ReadLastCompletedUserViewableLevelNumber(), 1);
    EXPECT_FALSE(store->HasKey(InventorySettings::KeyInventory));  // loading writes nothing back
    EXPECT_FALSE(store->HasKey(InventorySettings::KeyViewedInventory));
}

TEST_F(InventoryTest, InitialItemsMissingFromStorageGoFirstAndStoredOnesKeepTheirPlace) {
    // X is only in storage, B is in storage and in the initial list, and A and C are only in the
    // initial list, so each way of merging the two has an item.
    store->SetString(InventorySettings::KeyInventory, R"(["X","B"])");
    store->SetString(InventorySettings::KeyViewedInventory, R"(["X"])");
    store->SetInt(InventorySettings::KeyMoney, 12);
    initial->InitialMoney = 500;
    initial->InitialUnlockedInventoryItems = {a, b, c};
    auto& inventory = Create();
    // Starting from X B, A goes to the front (A X B), B is already there and does not move, and C
    // goes to the front (C A X B).
    EXPECT_EQ(inventory.UnlockedIds(), (Ids{"C", "A", "X", "B"}));
    // Here the missing items are added at the end, in listed order, behind the stored X.
    EXPECT_EQ(inventory.ViewedIds(), (Ids{"X", "A", "B", "C"}));
    // A stored amount replaces the initial one. The 500 is neither used nor added to the 12.
    EXPECT_EQ(inventory.GetCurrentMoney(), 12);
}

TEST_F(InventoryTest, StateSurvivesARelaunch) {
    auto& first = Create();
    // The items are taken in the order given and each new one goes to the front, so A then B is
    // read back as B A.
    first.Unlock({a.get(), b.get()});
    first.MarkViewed(b.get());
    first.UpdateMoney(40);
    // Only the new inventory is used from here on, so the values below must have been saved by the
    // calls above and not merely held in memory.
    auto& second = Relaunch();
    EXPECT_EQ(second.UnlockedIds(), (Ids{"B", "A"}));
    EXPECT_EQ(second.ViewedIds(), (Ids{"B"}));
    EXPECT_EQ(second.GetCurrentMoney(), 40);
}

TEST_F(InventoryTest, UnlockRaisesAndReportsEveryItemAlsoWhenAlreadyUnlocked) {
    // The recorder is in the world before the first unlock, so it can receive the report of each
    // one.
    auto& analyticsHolder = world->CreateObject("[Analytics]");
    auto& analytics = analyticsHolder.AddComponent<RecordingAnalytics>();
    auto& inventory = Create();
    Ids raised;
    inventory.OnItemUnlocked.Subscribe([&](const std::string& id) { raised.push_back(id); });

    inventory.Unlock(a.get());
    // B is new and goes in front of A. A is already unlocked, so the list does not change for it,
    // but the event and the analytics report still go out again, giving A, B, A in both.
    inventory.Unlock({b.get(), a.get()});
    EXPECT_EQ(inventory.UnlockedIds(), (Ids{"B", "A"}));  // A keeps its place
    EXPECT_EQ(raised, (Ids{"A", "B", "A"}));
    EXPECT_EQ(analytics.unlocked, (Ids{"A", "B", "A"}));
}

TEST_F(InventoryTest, UnlockingMoneyPaysInsteadOfStoringAndStillRewritesTheList) {
    auto& inventory = Create();
    auto coins = Money("Coins", 50);
    std::vector<int> changes;
    int raisedUnlocks = 0;
    inventory.OnMoneyChanged.Subscribe([&](int change) { changes.push_back(change); });
    inventory.OnItemUnlocked.Subscribe([&](const std::string&) { ++raisedUnlocks; });

    // The key has to be absent at this point. Otherwise the "[]" read further down could have been
    // there before Unlock() wrote it.
    ASSERT_FALSE(store->HasKey(InventorySettings::KeyInventory));
    inventory.Unlock(coins.get());
    EXPECT_EQ(changes, (std::vector<int>{50}));
    EXPECT_EQ(raisedUnlocks, 0);
    EXPECT_TRUE(inventory.UnlockedIds().empty());
    EXPECT_EQ(store->GetInt(InventorySettings::KeyMoney), 50);
    // An empty list is stored as "[]" and not left out, so after this call the key exists although
    // no item was added.
    EXPECT_EQ(store->GetString(InventorySettings::KeyInventory), "[]");
    // A money item is spent on the total at once and gets no entry, so it does not count as
    // unlocked even straight after Unlock().
    EXPECT_FALSE(inventory.IsUnlocked(coins.get()));
}

TEST_F(InventoryTest, MoneyItemIdsFollowTheirAmount) {
    auto coins = Money("Coins", 50);
    EXPECT_EQ(coins->GetUniqueId(), "Money_Coins_50");
    // The amount is the last part of the id, so changing it changes the id. An id copied before
    // this call no longer matches the item.
    coins->SetAmount(120);
    EXPECT_EQ(coins->GetUniqueId(), "Money_Coins_120");
}

TEST_F(InventoryTest, MarkViewedTwiceKeepsOneEntryAndRaisesTwice) {
    auto& inventory = Create();
    int raised = 0;
    inventory.OnItemViewed.Subscribe([&](const std::string&) { ++raised; });
    inventory.MarkViewed(b.get());
    // B has been viewed before, so it gets no second entry, yet its event is raised again: one
    // event from the first call and two from this one make 3. A is added behind B, since viewed
    // items are kept oldest first.
    inventory.MarkViewed({a.get(), b.get()});
    EXPECT_EQ(inventory.ViewedIds(), (Ids{"B", "A"}));
    EXPECT_EQ(raised, 3);
    EXPECT_TRUE(inventory.IsViewed(a.get()));
    EXPECT_FALSE(inventory.IsViewed(c.get()));
    // A null item is a valid question for both checks and gets false as its answer.
    EXPECT_FALSE(inventory.IsViewed(nullptr));
    EXPECT_FALSE(inventory.IsUnlocked(nullptr));
}

// One sorting rule with the ids it must give for the collection as listed. The label becomes the
// last part of the test's name.
struct SortCase {
    const char* label;
    InventoryItemSortOption sort;
    Ids expected;
};

class InventorySortTest : public InventoryTest, public ::testing::WithParamInterface<SortCase> {};

// The collection lists A, B, C, D; A then C are unlocked, B and D are not.
TEST_P(InventorySortTest, UnlockedItemsOfACollection) {
    auto d = Item("D");
    auto collection = std::make_shared<kurlos::InventoryItemCollection>();
    collection->items = {a, b, c, d};
    auto repository = std::make_shared<kurlos::ItemCollectionRepository>();
    repository->SetCollection("Hairstyle", collection);
    settings->SetItemCollectionRepository(repository);
    auto& inventory = Create();
    // The order of these two calls is what the sorted cases measure: A is the oldest unlock and C
    // the newest. D and B are never unlocked, so they must be filtered out in every case.
    inventory.Unlock(a.get());
    inventory.Unlock(c.get());

    Ids got;
    for (const auto& item : inventory.GetUnlockedItems("Hairstyle", GetParam().sort))
        got.push_back(item->GetUniqueId());
    EXPECT_EQ(got, GetParam().expected);
    // The same rule straight over any list of items, kept in its input order when not sorted.
    got.clear();
    // In the collection, NoSort and OldestFirs both give A C and cannot be told apart. With the
    // input turned round to D C B A, NoSort gives C A, while OldestFirs still gives A C because it
    // follows the unlock order.
    std::vector<const kurlos::IInventoryItem*> reversed{d.get(), c.get(), b.get(), a.get()};
    for (const auto* item : inventory.FilterUnlocked(reversed, GetParam().sort))
        got.push_back(item->GetUniqueId());
    Ids expectedFromReversed =
        GetParam().sort == InventoryItemSortOption::NoSort ? Ids{"C", "A"} : GetParam().expected;
    EXPECT_EQ(got, expectedFromReversed);
}

// The labels serve as test names, so they must be unique and hold only characters GoogleTest
// accepts in a name, which rules out spaces and dashes.
INSTANTIATE_TEST_SUITE_P(
    Sorting, InventorySortTest,
    ::testing::Values(SortCase{"NoSort", InventoryItemSortOption::NoSort, {"A", "C"}},
                      SortCase{"NewestFirst", InventoryItemSortOption::NewestFirst, {"C", "A"}},
                      SortCase{"OldestFirs", InventoryItemSortOption::OldestFirs, {"A", "C"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InventoryTest, AskingForACollectionTheRepositoryLacksWarnsAndGivesNothing) {
    // The repository is set but empty, so the lookup fails on the name "Pose" and not on a missing
    // repository.
    settings->SetItemCollectionRepository(std::make_shared<kurlos::ItemCollectionRepository>());
    auto& inventory = Create();
    eng::LogCapture log;
    EXPECT_TRUE(inventory.GetUnlockedItems("Pose", InventoryItemSortOption::NoSort).empty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No item collection named 'Pose' in the repository"));
}

TEST_F(InventoryTest, MoneyIsStoredBeforeTheChangeIsRaised) {
    initial->InitialMoney = 100;
    auto& inventory = Create();
    // Both this start value and the fallback in the handler are -1. Reading -30 at the end
    // therefore shows that the handler ran and that the new total was already in the store by
    // then.
    int64_t storedWhenRaised = -1;
    inventory.OnMoneyChanged.Subscribe(
        [&](int) { storedWhenRaised = store->GetInt(InventorySettings::KeyMoney, -1); });
    // 100 - 130 gives -30, and the total is not held at zero.
    inventory.UpdateMoney(-130);  // no lower bound: callers check affordability
    EXPECT_EQ(inventory.GetCurrentMoney(), -30);
    EXPECT_EQ(storedWhenRaised, -30);
}

// One change to a starting total. In each case below, raised equals total minus start, which
// differs from change when the total hits a limit.
struct MoneyCase {
    const char* label;
    int start;
    int change;
    int total;
    int raised;  // the change actually applied
};

class MoneyLimitTest : public InventoryTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyLimitTest, TotalsHoldAtThe32BitRange) {
    const MoneyCase& m = GetParam();
    // The start value goes straight into the store before Create(), not through UpdateMoney(), so
    // the only change the handler can see is the one under test.
    store->SetInt(InventorySettings::KeyMoney, m.start);
    auto& inventory = Create();
    std::vector<int> raised;
    inventory.OnMoneyChanged.Subscribe([&](int change) { raised.push_back(change); });
    inventory.UpdateMoney(m.change);
    EXPECT_EQ(inventory.GetCurrentMoney(), m.total);
    EXPECT_EQ(store->GetInt(InventorySettings::KeyMoney), m.total);
    // Exactly one event is expected per update, even when the total is already at its limit and
    // the applied change is 0.
    EXPECT_EQ(raised, (std::vector<int>{m.raised}));
}

// In the cases that pass a limit, start + change does not fit in an int, and signed overflow is
// undefined in C++, so the sum must be limited without being formed as a plain int. PastTheTop,
// for example, has room for only 10 of its 100, so 10 is raised. FromTheBottomUp adds the two
// extremes and fits exactly: INT_MIN + INT_MAX is -1.
INSTANTIATE_TEST_SUITE_P(
    Money, MoneyLimitTest,
    ::testing::Values(MoneyCase{"Ordinary", 10, 25, 35, 25}, MoneyCase{"IntoDebt", 10, -30, -20, -30},
                      MoneyCase{"UpToTheTop", INT_MAX - 5, 5, INT_MAX, 5},
                      MoneyCase{"PastTheTop", INT_MAX - 10, 100, INT_MAX, 10},
                      MoneyCase{"BiggestRewardOnBiggestTotal", INT_MAX, INT_MAX, INT_MAX, 0},
                      MoneyCase{"PastTheBottom", INT_MIN + 5, -100, INT_MIN, -5},
                      MoneyCase{"FromTheBottomUp", INT_MIN, INT_MAX, -1, INT_MAX}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InventoryTest, CompletingLevelsStoresTheIndexAndCountsTheShownNumber) {
    auto& inventory = Create();
    std::vector<int> completed;
    inventory.OnLevelCompleted.Subscribe([&](int index) { completed.push_back(index); });

    // Index 0 is the first level. Completing it moves the shown number from its default of 1 to 2.
    inventory.SaveLastCompletedLevelIndex(0);
    EXPECT_EQ(inventory.ReadLastCompletedLevelLevelIndex(), 0);
    EXPECT_EQ(inventory.ReadDisplayableLevelNumber(), 2);
    // The series wrapped: the index goes back, the shown number keeps counting.
    inventory.SaveLastCompletedLevelIndex(11);
    inventory.SaveLastCompletedLevelIndex(0);
    EXPECT_EQ(store->GetInt(InventorySettings::KeyLastCompletedLevelIndex), 0);
    // The number goes up by one per save, whatever index is saved: from 1, the three saves give 2,
    // 3 and 4.
    EXPECT_EQ(store->GetInt(InventorySettings::KeyLastCompletedUserViewableLevelNumber), 4);
    EXPECT_EQ(completed, (std::vector<int>{0, 11, 0}));

    // One call clears both the index and the shown number. The same inventory object then reads
    // the defaults again, with no relaunch in between.
    InventorySettings::ClearLastCompletedLevel();
    EXPECT_EQ(inventory.ReadLastCompletedLevelLevelIndex(), -1);
    EXPECT_EQ(inventory.ReadLastCompletedUserViewableLevelNumber(), 1);
}

TEST_F(InventoryTest, ClearingForgetsOnlyItsOwnKey) {
    store->SetString(InventorySettings::KeyInventory, "[]");
    store->SetString(InventorySettings::KeyViewedInventory, "[]");
    store->SetInt(InventorySettings::KeyMoney, 3);
    // No inventory is created in this test: the clearing functions work on the store by
    // themselves. After each call the next key is checked too, so a call that removed more than
    // its own would show.
    InventorySettings::ClearInventory();
    EXPECT_FALSE(store->HasKey(InventorySettings::KeyInventory));
    EXPECT_TRUE(store->HasKey(InventorySettings::KeyViewedInventory));
    InventorySettings::ClearViewedInventory();
    EXPECT_FALSE(store->HasKey(InventorySettings::KeyViewedInventory));
    EXPECT_TRUE(store->HasKey(InventorySettings::KeyMoney));
    InventorySettings::ClearMoney();
    EXPECT_FALSE(store->HasKey(InventorySettings::KeyMoney));
}

TEST_F(InventoryTest, ASecondInventoryDestroysItselfAndTheFirstKeepsServing) {
    auto& first = Create();
    first.UpdateMoney(5);
    auto& otherHolder = world->CreateObject("[Another]");
    otherHolder.AddComponent<TestInventory>();
    // The second component is gone only once pending destruction has been carried out, so this
    // must run before the null check below.
    world->FlushDestroyed();
    EXPECT_EQ(TestInventory::Instance(), &first);
    EXPECT_EQ(otherHolder.GetComponent<TestInventory>(), nullptr);
}

// ---- the start-up catch-up ----

TEST_F(InventoryTest, CatchUpUnlocksEarlierRewardsButNeverPaysMoneyAgain) {
    auto coins = Money("Coins", 100);
    // This index is what the catch-up hands to the strategy, as the check on askedFor shows.
    store->SetInt(InventorySettings::KeyLastCompletedLevelIndex, 5);
    store->SetInt(InventorySettings::KeyMoney, 10);
    store->SetString(InventorySettings::KeyInventory, R"(["B"])");
    // The strategy has to be in place before the first frame, when it is asked for items. The
    // lambda captures by reference and uses the local coins, so it may be called only while this
    // test body is running. The relaunch at the end still falls within that time.
    TestInventory::strategy = [&] {
        return std::make_unique<FixedStrategy>(
            std::vector<const kurlos::IInventoryItem*>{a.get(), coins.get(), b.get()});
    };
    auto& inventory = Create();
    Ids raised;
    std::vector<int> changes;
    // Both handlers are attached before FirstFrame(), so nothing the catch-up raises can be
    // missed.
    inventory.OnItemUnlocked.Subscribe([&](const std::string& id) { raised.push_back(id); });
    inventory.OnMoneyChanged.Subscribe([&](int change) { changes.push_back(change); });

    EXPECT_TRUE(raised.empty());  // not before the first frame
    FirstFrame();
    EXPECT_EQ(FixedStrategy::askedFor, (std::vector<int>{5}));
    // The strategy offers A, coins and B. A is new and goes in front of the stored B, the coins
    // are passed over, and B stays where it is but raises its event again.
    EXPECT_EQ(inventory.UnlockedIds(), (Ids{"A", "B"}));  // B keeps its place
    EXPECT_EQ(raised, (Ids{"A", "B"}));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(inventory.GetCurrentMoney(), 10);

    // A second start runs the catch-up over the same rewards. The total must still be 10 and not
    // 110, or each launch would pay the coins once more.
    Relaunch();
    FirstFrame();
    EXPECT_EQ(store->GetInt(InventorySettings::KeyMoney), 10);
}

TEST_F(InventoryTest, CatchUpWithoutAStrategyLogsAndLeavesTheInventory) {
    store->SetString(InventorySettings::KeyInventory, R"(["B"])");
    auto& inventory = Create();
    eng::LogCapture log;
    // No strategy is set in this test, so the first frame logs the error and the stored list stays
    // as it was loaded.
    FirstFrame();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Missing inventory upgrade strategy"));
    EXPECT_EQ(inventory.UnlockedIds(), (Ids{"B"}));
}

}  // namespace
}  // namespace inventory_test
