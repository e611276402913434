// The authored item content: the repository with its sixteen collections in authored order, the
// initial inventory, and the rule that names an item's category.

#include <gtest/gtest.h>

#include <set>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "framework/inventory/inventory_settings.h"
#include "framework/inventory/item_collection_types.h"
#include "tests/support/temp_dir.h"

namespace {

using kurlos::ItemCollectionRepository;

// Loads the real content directory for each test. Members are built in the order they are
// declared, and that order matters: the log capture comes first so that it sees what loading
// reports, and the settings come last because the database has to exist before they are looked up.
class ContentItemsTest : public ::testing::Test {
protected:
    eng::LogCapture log;
    eng::AssetDatabase db{{KURLOS_CONTENT_DIR}};
    kurlos::InventorySettings* settings = kurlos::InventorySettings::GlobalInstance();
};

TEST_F(ContentItemsTest, SettingsLoadCleanly) {
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->GetItemCollectionRepository(), nullptr);
    ASSERT_NE(settings->GetInitialInventory(), nullptr);
    ASSERT_NE(settings->GetRVLockedLevelRewards(), nullptr);
    // The message after << is evaluated only when the check fails, which means there is at least
    // one entry, so reading entry 0 is within range.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
}

TEST_F(ContentItemsTest, RepositoryHoldsTheSixteenCollectionsInAuthoredOrderWithUniqueIds) {
    ASSERT_NE(settings, nullptr);
    const auto& entries = settings->GetItemCollectionRepository()->collectionsByType;
    // The sizes must match before the loop starts, because the loop uses one index for both lists.
    ASSERT_EQ(entries.size(), kurlos::ItemCollectionTypes::All.size());
    std::set<std::string> ids;
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].first, kurlos::ItemCollectionTypes::All[i]);
        ASSERT_NE(entries[i].second, nullptr) << entries[i].first;
        // This comes before the skip below, so the minimum of three items holds for RvUnlocks as
        // well.
        EXPECT_GE(entries[i].second->Count(), 3u) << entries[i].first;
        if (entries[i].first == kurlos::ItemCollectionTypes::RvUnlocks) continue;  // lists items of others
        for (const auto& item : *entries[i].second) {
            ASSERT_NE(item, nullptr);
            // insert() gives false in .second when the id is already in the set. The set is shared
            // by the collections the loop goes through, so an id must be unique across them and
            // not just within its own.
            EXPECT_TRUE(ids.insert(item->GetUniqueId()).second) << item->GetUniqueId() << " is listed twice";
        }
    }
}

TEST_F(ContentItemsTest, InitialItemsAndVideoRewardsAreRepositoryItems) {
    ASSERT_NE(settings, nullptr);
    const ItemCollectionRepository& repository = *settings->GetItemCollectionRepository();
    EXPECT_FALSE(settings->GetInitialInventory()->InitialUnlockedInventoryItems.empty());
    // An item has a category only if some collection lists it, so an initial item left out of the
    // repository fails here.
    for (const auto& item : settings->GetInitialInventory()->InitialUnlockedInventoryItems)
        EXPECT_TRUE(repository.GetItemCategory(*item).has_value()) << item->GetUniqueId();
    // Contains() compares the records themselves and not their ids. This passes only if the reward
    // list and the collection lead to the same loaded object for each item.
    for (const auto& item : settings->GetRVLockedLevelRewards()->RVLockedInventoryItems)
        EXPECT_TRUE(repository[kurlos::ItemCollectionTypes::RvUnlocks]->Contains(item.get()))
            << item->GetUniqueId();
}

TEST(ItemCategory, TheFirstCollectionInAuthoredOrderWins) {
    auto item = [](const std::string& id) {
        auto record = std::make_shared<kurlos::DisplayableInventoryItem>();
        record->UniqueId = id;
        return record;
    };
    auto braids = item("Braids"), bob = item("Bob"), lilac = item("Lilac");
    auto collection = [](std::vector<std::shared_ptr<kurlos::IInventoryItem>> items) {
        auto c = std::make_shared<kurlos::InventoryItemCollection>();
        c->items = std::move(items);
        return c;
    };
    // Names chosen so that sorted order and authored order disagree.
    ItemCollectionRepository repository;
    // The order of these calls is the authored order. Braids is in both RvUnlocks and Hairstyle
    // and gets RvUnlocks, the first one added. A search in alphabetical order would reach
    // Hairstyle first and give the wrong answer.
    repository.SetCollection("RvUnlocks", collection({braids}));
    repository.SetCollection("Hairstyle", collection({bob, braids}));
    repository.SetCollection("Eyeshadow", collection({lilac}));

    EXPECT_EQ(repository.GetItemCategory("Braids"), "RvUnlocks");
    EXPECT_EQ(repository.GetItemCategory(*bob), "Hairstyle");
    EXPECT_EQ(repository.GetItemCategory("Lilac"), "Eyeshadow");
    // An unknown id gives an empty optional, not an empty name.
    EXPECT_EQ(repository.GetItemCategory("Nobody"), std::nullopt);

    kurlos::InventoryItemCollection* found = nullptr;
    EXPECT_TRUE(repository.TryGetCollection("Hairstyle", found));
    EXPECT_TRUE(found->Contains(braids.get()));
    EXPECT_FALSE(found->Contains(item("Braids").get()));  // the record, not an equal id
    // found still points to Hairstyle from the lookup above. A failed lookup must set it to null,
    // so a caller who ignores the result does not go on with the earlier collection.
    EXPECT_FALSE(repository.TryGetCollection("Pose", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(repository["Pose"], nullptr);
}

// One faulty repository file: json is written out as the file, and error is the text that must
// appear in the log.
struct BadRepositoryCase {
    const char* label;
    const char* json;
    const char* error;
};

class BadRepositoryTest : public ::testing::TestWithParam<BadRepositoryCase> {};

TEST_P(BadRepositoryTest, FailsNamingTheFileAndField) {
    testing_support::TempDir dir;
    // The item and the collection are valid, so the only fault is in the repository file. Paths
    // inside the files are relative to the directory given to the database.
    dir.Write("items/one.json", R"({"type": "DisplayableInventoryItem", "UniqueId": "one"})");
    dir.Write("items/collection.json", R"({"items": ["items/one.json"]})");
    dir.Write("items/repo.json", GetParam().json);
    eng::AssetDatabase db{{dir.Path()}};
    eng::LogCapture log;
    // One bad entry fails the whole load. The caller gets null and not a repository with that
    // entry left out.
    EXPECT_EQ(db.Load<ItemCollectionRepository>("items/repo.json"), nullptr);
    // With nothing logged there is no entry 0 to print, so the failure message checks for that
    // first.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, GetParam().error))
        << (log.Entries().empty() ? "no log" : log.Entries()[0].message);
}

// The number in a field name counts from 0, so collectionsByType[1] is the second entry, the one
// that repeats the name. A missing collection is reported with .Collection added, as there the
// fault lies in one field of the entry.
INSTANTIATE_TEST_SUITE_P(
    Repository, BadRepositoryTest,
    ::testing::Values(
        BadRepositoryCase{
            "AnObjectLosesItsOrder", R"({"collectionsByType": {"Pose": "items/collection.json"}})",
            "items/repo.json: field 'collectionsByType': expected a list of {\"Type\", \"Collection\"} "
            "entries in play order, found an object (its order would be lost)"},
        BadRepositoryCase{
            "TwiceTheSameName",
            R"({"collectionsByType": [{"Type": "Pose", "Collection": "items/collection.json"},
                                                   {"Type": "Pose", "Collection": "items/collection.json"}]})",
            "items/repo.json: field 'collectionsByType[1]': collection type 'Pose' is listed twice"},
        BadRepositoryCase{
            "MissingCollection",
            R"({"collectionsByType": [{"Type": "Pose", "Collection": "items/no.json"}]})",
            "items/repo.json: field 'collectionsByType[0].Collection': missing asset \"items/no.json\""}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
