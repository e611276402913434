// What the inventory keeps in the settings store: the formats byte for byte, and what happens
// when a stored value is not what the inventory wrote.

#include "framework/inventory/inventory_storage.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/log.h"
#include "framework/inventory/id_list.h"
#include "tests/engine/platform/platform_test_support.h"
#include "tests/framework/inventory/inventory_fixture.h"

namespace inventory_test {
namespace {

using kurlos::InventorySettings;
using Ids = std::vector<std::string>;

// Looks at the settings file through a second connection, so these tests see committed data only
// and not what the store still holds in memory or in an open transaction.
class InventoryStorageTest : public InventoryFixture {
protected:
    // What the next start of the game finds in the file.
    std::string Committed(const std::string& sql) {
        platform_test::RawDb raw(dir.Path() / "prefs.sqlite");
        return raw.Text(sql);
    }
    std::string CommittedValue(const std::string& key) {
        return Committed("SELECT value FROM prefs WHERE key = '" + key + "'");
    }
    // SQLite's typeof gives the storage class, text or integer here, which tells the number 42
    // from the string "42".
    std::string CommittedType(const std::string& key) {
        return Committed("SELECT typeof(value) FROM prefs WHERE key = '" + key + "'");
    }
};

TEST_F(InventoryStorageTest, StoredFormatsAreExact) {
    // The quotes and the non-ASCII letter show what encoding does to an id: the quotes are escaped
    // with a backslash, the letter is stored as it is.
    auto a = Item("A"), b = Item("Hair \"Ü\"");
    auto& inventory = Create();
    inventory.Unlock(a.get());
    inventory.Unlock(b.get());
    inventory.MarkViewed({a.get(), b.get()});
    inventory.UpdateMoney(250);
    inventory.SaveLastCompletedLevelIndex(6);

    // Two orders from the same two items: unlocking puts the newest first, viewing keeps the order
    // seen.
    EXPECT_EQ(CommittedValue("torbicka"), R"(["Hair \"Ü\"","A"])");
    EXPECT_EQ(CommittedType("torbicka"), "text");
    EXPECT_EQ(CommittedValue("vec_videno"), R"(["A","Hair \"Ü\""])");
    EXPECT_EQ(CommittedType("vec_videno"), "text");
    EXPECT_EQ(CommittedValue("keshkolica"), "250");
    EXPECT_EQ(CommittedType("keshkolica"), "integer");
    EXPECT_EQ(CommittedValue("zadnjo_nivo"), "6");
    EXPECT_EQ(CommittedType("zadnjo_nivo"), "integer");
    // The shown number counts on its own and does not follow the index: with nothing stored it is
    // 1, and the first save makes it 2 although the index is 6.
    EXPECT_EQ(CommittedValue("zadnjo_nivo_za_pokazuenje"), "2");
    EXPECT_EQ(CommittedType("zadnjo_nivo_za_pokazuenje"), "integer");
}

TEST(IdList, EncodesAsAPlainArrayOfStrings) {
    EXPECT_EQ(kurlos::EncodeIdList({}), "[]");
    EXPECT_EQ(kurlos::EncodeIdList({"a", "b"}), R"(["a","b"])");
    // The stored text must have a doubled backslash and the two characters \t for a tab, since
    // JSON does not allow a raw control character in a string.
    EXPECT_EQ(kurlos::EncodeIdList({"back\\slash", "tab\t"}), R"(["back\\slash","tab\t"])");
}

TEST(IdList, InsertionRules) {
    Ids unlocked{"b", "a"};
    kurlos::InsertNewestFirst(unlocked, "c");
    // An id already in the list keeps its place: unlocking "a" again does not move it to the
    // front.
    kurlos::InsertNewestFirst(unlocked, "a");
    EXPECT_EQ(unlocked, (Ids{"c", "b", "a"}));
    Ids viewed{"b", "a"};
    kurlos::InsertInOrderSeen(viewed, "c");
    kurlos::InsertInOrderSeen(viewed, "b");
    EXPECT_EQ(viewed, (Ids{"b", "a", "c"}));
}

// ---- stored lists that are not what the inventory writes ----

struct BadListCase {
    const char* label;
    std::string raw;
    Ids kept;
};

class BadStoredListTest : public InventoryStorageTest, public ::testing::WithParamInterface<BadListCase> {};

TEST_P(BadStoredListTest, KeepsWhatIsReadableAndTheRawTextUnderABackupKey) {
    const BadListCase& c = GetParam();
    for (const char* key : {InventorySettings::KeyInventory, InventorySettings::KeyViewedInventory}) {
        SCOPED_TRACE(key);
        store->SetString(key, c.raw);
        eng::LogCapture log;
        Ids read = kurlos::ReadStoredIdList(*store, key);
        EXPECT_EQ(read, c.kept);
        const std::string backup = std::string(key) + "_backup";
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                                 "Stored list '" + std::string(key) +
                                     "' is not a JSON array of distinct strings; kept " +
                                     std::to_string(c.kept.size()) +
                                     " readable ids, the stored value is kept under '" + backup + "'"));
        // The copy must match the stored text byte for byte, not the list built from it, or the
        // skipped parts would be lost at the next save.
        EXPECT_EQ(CommittedValue(backup), c.raw);
    }
}

// Two degrees of damage: an array that parses loses just its non-string elements and its repeats,
// the first of each kept; text that does not parse as an array gives nothing, so even the complete
// "a" in the truncated one is not rescued.
INSTANTIATE_TEST_SUITE_P(
    Lists, BadStoredListTest,
    ::testing::Values(BadListCase{"OtherElementsSkipped", R"(["a",1,"b",null,{"c":2},["d"]])", {"a", "b"}},
                      BadListCase{"RepeatsDropped", R"(["a","b","a","b","c"])", {"a", "b", "c"}},
                      BadListCase{"Truncated", R"(["a","b)", {}}, BadListCase{"NotJson", "a,b", {}},
                      BadListCase{"AnObject", R"({"a":"b"})", {}}, BadListCase{"AString", R"("a")", {}},
                      BadListCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InventoryStorageTest, TheBackupIsTakenBeforeTheNextSaveOverwritesTheList) {
    store->SetString(InventorySettings::KeyInventory, R"(["A",7,"B"])");
    auto c = Item("C");
    eng::LogCapture log;
    auto& inventory = Create();
    EXPECT_EQ(inventory.UnlockedIds(), (Ids{"A", "B"}));
    // Saving writes only the readable ids with C in front, so the 7 is gone from the list and
    // survives in the backup alone.
    inventory.Unlock(c.get());
    EXPECT_EQ(CommittedValue("torbicka"), R"(["C","A","B"])");
    EXPECT_EQ(CommittedValue("torbicka_backup"), R"(["A",7,"B"])");
}

TEST_F(InventoryStorageTest, AnEarlierBackupIsNeverOverwritten) {
    store->SetString("torbicka_backup", "first bad text");
    store->SetString(InventorySettings::KeyInventory, "second bad text");
    eng::LogCapture log;
    kurlos::ReadStoredIdList(*store, InventorySettings::KeyInventory);
    EXPECT_EQ(CommittedValue("torbicka_backup"), "first bad text");
    // The first backup name is taken by a different text, so the next number is used.
    EXPECT_EQ(CommittedValue("torbicka_backup_2"), "second bad text");
    // The same bad text met again (the game started twice without saving) is not copied again.
    kurlos::ReadStoredIdList(*store, InventorySettings::KeyInventory);
    // The value is already kept under the second name, and finding it there stops a further copy;
    // otherwise each start would add one.
    EXPECT_FALSE(store->HasKey("torbicka_backup_3"));
}

TEST_F(InventoryStorageTest, AListStoredAsANumberIsBackedUpWithItsType) {
    store->SetInt(InventorySettings::KeyViewedInventory, 42);
    eng::LogCapture log;
    EXPECT_TRUE(kurlos::ReadStoredIdList(*store, InventorySettings::KeyViewedInventory).empty());
    EXPECT_EQ(CommittedValue("vec_videno_backup"), "42");
    // Were the number copied as text, its type, the very thing that was wrong, would be lost.
    EXPECT_EQ(CommittedType("vec_videno_backup"), "integer");
}

TEST_F(InventoryStorageTest, AWellFormedListIsReadWithoutAWord) {
    store->SetString(InventorySettings::KeyInventory, R"(["a","b"])");
    eng::LogCapture log;
    EXPECT_EQ(kurlos::ReadStoredIdList(*store, InventorySettings::KeyInventory), (Ids{"a", "b"}));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(store->HasKey("torbicka_backup"));
}

// ---- int keys that hold something else ----

struct IntKeyCase {
    const char* label;
    const char* key;
    std::function<void(eng::KeyValueStore&)> plant;
    int expected;  // what the inventory reads
    const char* warning;
};

class WrongIntKeyTest : public InventoryStorageTest, public ::testing::WithParamInterface<IntKeyCase> {};

TEST_P(WrongIntKeyTest, ReadsAsMissingWithAWarning) {
    const IntKeyCase& c = GetParam();
    // A starting sum other than 0 shows that unreadable money falls back to the initial sum and
    // does not simply become 0.
    initial->InitialMoney = 300;
    c.plant(*store);
    eng::LogCapture log;
    auto& inventory = Create();
    int read = 0;
    const std::string key = c.key;
    // Each key has its own reader and its own answer for absent: the initial money, -1 for the
    // index and 1 for the shown number.
    if (key == InventorySettings::KeyMoney) read = inventory.GetCurrentMoney();
    if (key == InventorySettings::KeyLastCompletedLevelIndex)
        read = inventory.ReadLastCompletedLevelLevelIndex();
    if (key == InventorySettings::KeyLastCompletedUserViewableLevelNumber)
        read = inventory.ReadLastCompletedUserViewableLevelNumber();
    EXPECT_EQ(read, c.expected);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.warning))
        << (log.Entries().empty() ? "no log" : log.Entries()[0].message);
}

INSTANTIATE_TEST_SUITE_P(
    IntKeys, WrongIntKeyTest,
    ::testing::Values(
        IntKeyCase{"MoneyAsText", "keshkolica", [](auto& s) { s.SetString("keshkolica", "12"); }, 300,
                   "Setting \"keshkolica\" holds a string, not an int; reading it as absent"},
        IntKeyCase{"MoneyAsFloat", "keshkolica", [](auto& s) { s.SetFloat("keshkolica", 12.5f); }, 300,
                   "Setting \"keshkolica\" holds a float, not an int; reading it as absent"},
        IntKeyCase{"MoneyPastTheLimit", "keshkolica", [](auto& s) { s.SetInt("keshkolica", 5000000000LL); },
                   INT_MAX, "Stored money 'keshkolica' is beyond the 32-bit range; holding it at the limit"},
        IntKeyCase{"DebtPastTheLimit", "keshkolica", [](auto& s) { s.SetInt("keshkolica", -5000000000LL); },
                   INT_MIN, "Stored money 'keshkolica' is beyond the 32-bit range; holding it at the limit"},
        IntKeyCase{"LevelAsText", "zadnjo_nivo", [](auto& s) { s.SetString("zadnjo_nivo", "4"); }, -1,
                   "Setting \"zadnjo_nivo\" holds a string, not an int; reading it as absent"},
        IntKeyCase{"LevelBeyondTheRange", "zadnjo_nivo", [](auto& s) { s.SetInt("zadnjo_nivo", 1LL << 40); },
                   -1, "Stored number 'zadnjo_nivo' is beyond the 32-bit range; reading it as absent"},
        IntKeyCase{"ShownNumberAsFloat", "zadnjo_nivo_za_pokazuenje",
                   [](auto& s) { s.SetFloat("zadnjo_nivo_za_pokazuenje", 3.0f); }, 1,
                   "Setting \"zadnjo_nivo_za_pokazuenje\" holds a float, not an int; reading it as absent"}),
    [](const auto& info) { return std::string(info.param.label); });

// What no save of ours writes: planted with SQL as another program (or a damaged file) would.
struct RawValueCase {
    const char* label;
    const char* sql;  // an SQL expression for the stored value
};

// GoogleTest finds this by argument-dependent lookup and prints the label; without it a failing
// case would be shown as the raw bytes of the struct.
void PrintTo(const RawValueCase& c, std::ostream* out) {
    *out << c.label;
}

class UnreadableNumberTest : public InventoryStorageTest, public ::testing::WithParamInterface<RawValueCase> {
protected:
    // The value with its type, as the next start of the game finds it.
    std::string Raw(const std::string& key) {
        // SQLite's quote turns the value into SQL text, so that NULL and blobs can be compared
        // too: joining a bare NULL to a string would make the whole result NULL, while this gives
        // null:NULL.
        return Committed("SELECT typeof(value) || ':' || quote(value) FROM prefs WHERE key = '" + key + "'");
    }
};

TEST_P(UnreadableNumberTest, IsKeptAsideBeforeTheNextSaveOverwritesIt) {
    for (const char* key : {InventorySettings::KeyMoney, InventorySettings::KeyLastCompletedLevelIndex,
                            InventorySettings::KeyLastCompletedUserViewableLevelNumber}) {
        SCOPED_TRACE(key);
        // The store is closed while the file is changed behind it, and the scope below closes the
        // second connection before the store is opened again.
        store.reset();
        {
            platform_test::RawDb raw(dir.Path() / "prefs.sqlite");
            raw.Exec("DELETE FROM prefs");
            raw.Exec("INSERT INTO prefs VALUES('" + std::string(key) + "', " + GetParam().sql + ")");
        }
        // Read back and not assumed, since SQLite may keep something other than what was written,
        // as with NaN, which becomes NULL.
        const std::string planted = Raw(key);
        store = eng::KeyValueStore::Open(dir.Path());
        ASSERT_NE(store, nullptr);
        eng::LogCapture log;
        world = std::make_unique<eng::World>();
        auto& inventory = Create();
        // Between them these two calls write all three keys, so whichever key was planted is
        // overwritten.
        inventory.UpdateMoney(5);
        inventory.SaveLastCompletedLevelIndex(0);

        const std::string backup = std::string(key) + "_backup";
        EXPECT_NE(Raw(key), planted);
        EXPECT_EQ(Raw(backup), planted);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                                 "Stored value '" + std::string(key) + "' is kept under '" + backup + "'"));
    }
}

// The last two are 2^32 and -2^32: cut down to 32 bits both would be 0 and pass for a valid
// number. 9e999 is too large for a double and becomes infinity.
INSTANTIATE_TEST_SUITE_P(
    BadValues, UnreadableNumberTest,
    ::testing::Values(RawValueCase{"Text", "'4'"}, RawValueCase{"Float", "4.5"},
                      RawValueCase{"Infinity", "9e999"}, RawValueCase{"Null", "NULL"},
                      // SQLite keeps a NaN as NULL; this is what a NaN written by any program becomes.
                      RawValueCase{"NaN", "9e999 - 9e999"}, RawValueCase{"Blob", "x'00ff10'"},
                      RawValueCase{"Beyond32Bits", "4294967296"}, RawValueCase{"Below32Bits", "-4294967296"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InventoryStorageTest, EachDifferentUnreadableNumberGetsItsOwnBackup) {
    store->SetString("zadnjo_nivo_backup", "older");
    store->SetString(InventorySettings::KeyLastCompletedLevelIndex, "newer");
    eng::LogCapture log;
    auto& inventory = Create();
    EXPECT_EQ(inventory.ReadLastCompletedLevelLevelIndex(), -1);
    EXPECT_EQ(inventory.ReadLastCompletedLevelLevelIndex(), -1);  // read again: copied once
    inventory.SaveLastCompletedLevelIndex(2);
    EXPECT_EQ(CommittedValue("zadnjo_nivo_backup"), "older");
    EXPECT_EQ(CommittedValue("zadnjo_nivo_backup_2"), "newer");
    EXPECT_FALSE(store->HasKey("zadnjo_nivo_backup_3"));
    EXPECT_EQ(CommittedValue("zadnjo_nivo"), "2");
}

// ---- the two progress keys land together ----

TEST_F(InventoryStorageTest, AFailedProgressSaveLeavesBothKeysAsTheyWere) {
    auto& inventory = Create();
    // This first save creates both rows, so the next one is an update, the operation the trigger
    // below refuses.
    inventory.SaveLastCompletedLevelIndex(3);
    ASSERT_EQ(CommittedValue("zadnjo_nivo"), "3");
    ASSERT_EQ(CommittedValue("zadnjo_nivo_za_pokazuenje"), "2");
    {
        // The second of the two writes fails, as a full disk would make it.
        platform_test::RawDb raw(dir.Path() / "prefs.sqlite");
        // The trigger is kept in the database file, so it outlives this connection and acts on the
        // store's own writes.
        raw.Exec(
            "CREATE TRIGGER refuse_shown_number BEFORE UPDATE ON prefs WHEN NEW.key = "
            "'zadnjo_nivo_za_pokazuenje' "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    std::vector<int> completed;
    inventory.OnLevelCompleted.Subscribe([&](int index) { completed.push_back(index); });
    eng::LogCapture log;
    inventory.SaveLastCompletedLevelIndex(4);

    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "Could not save the completed level 4; the stored progress is unchanged"));
    // The index is written before the shown number, so finding the old 3 here shows that the first
    // write was undone along with the second.
    EXPECT_EQ(CommittedValue("zadnjo_nivo"), "3");
    EXPECT_EQ(CommittedValue("zadnjo_nivo_za_pokazuenje"), "2");
    EXPECT_EQ(inventory.ReadLastCompletedLevelLevelIndex(), 3);
    EXPECT_EQ(inventory.ReadLastCompletedUserViewableLevelNumber(), 2);
    EXPECT_EQ(completed, (std::vector<int>{4}));  // the level was played; the flow goes on
}

TEST_F(InventoryStorageTest, TheProgressSaveJoinsACallersTransaction) {
    auto& inventory = Create();
    {
        // The save must not commit by itself inside an open transaction. Leaving the scope without
        // a commit undoes it.
        auto tx = store->Begin();
        inventory.SaveLastCompletedLevelIndex(2);
        // The other connection finds no row yet: the save is still waiting for the caller's
        // commit.
        EXPECT_EQ(CommittedValue("zadnjo_nivo"), "<none>");
        // Abandoned by the caller: neither key lands.
    }
    EXPECT_EQ(CommittedValue("zadnjo_nivo"), "<none>");
    EXPECT_EQ(CommittedValue("zadnjo_nivo_za_pokazuenje"), "<none>");
}

}  // namespace
}  // namespace inventory_test
