// A settings file that cannot be used must never stop the game, and must never be thrown away:
// it is moved aside with a warning and a fresh store starts.
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "tests/engine/platform/platform_test_support.h"

namespace {

namespace fs = std::filesystem;
using eng::KeyValueStore;
using eng::LogCapture;
using eng::LogLevel;
using platform_test::Listing;
using platform_test::RawDb;
using platform_test::ReadBytes;
using platform_test::TempDir;
using platform_test::WriteBytes;

// The same 3000 bytes on each call, starting 11, 48, 85, so a test can build them again to
// compare. As 37 is odd, any 256 bytes in a row hold every byte value once, and the start is not
// SQLite's file header.
std::string Garbage() {
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
    return bytes;
}

// A real database whose content pages are then scribbled over.
void MakeDamaged(const fs::path& file) {
    {
        // The block ends the raw connection before the file is read and rewritten as plain bytes.
        RawDb raw(file);
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)");
        // Rows key1 to key2000, each holding its own number padded with zeros to 100 digits. The
        // test rebuilds that text with the same format, so both have to change together.
        raw.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO prefs SELECT 'key' || i, printf('%0100d', i) FROM n");
    }
    std::string bytes = ReadBytes(file);
    // Keeps the loop below inside the string. ASSERT_GT returns only from this helper, not from
    // the test that called it.
    ASSERT_GT(bytes.size(), 40000u);
    // Bytes 8192 to 16383 are overwritten, which is pages 3 and 4 if pages are 4096 bytes. The
    // header and schema at the front stay whole, so the file still passes for a database and the
    // damage shows only further in.
    for (size_t i = 8192; i < 8192 + 8192; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(file, bytes);
}

void MakeWithSchema(const fs::path& file, const std::string& sql) {
    RawDb raw(file);
    raw.Exec(sql);
}

// One row of the suite: make plants the file at the path it is given, and reason must be the exact
// text the store puts in brackets in its warning. The label becomes part of the test name, so it
// must be unique and free of spaces and punctuation.
struct BadFile {
    const char* label;
    std::function<void(const fs::path&)> make;
    const char* reason;
    bool salvages = false;  // some settings can still be read out of it
};

class KeyValueRecoveryTest : public ::testing::Test {
protected:
    // Open is given only the folder, so this name has to agree with the one the store picks
    // itself.
    fs::path File() const { return dir.Path() / "prefs.sqlite"; }
    // The rescued copies beside the store.
    std::vector<fs::path> Rescued() const {
        std::vector<fs::path> found;
        for (const auto& name : Listing(dir.Path())) {
            // regex_match needs the whole name to fit: eight digits, six digits, then perhaps a
            // number that tells copies apart. A journal lying beside a copy is therefore not
            // counted.
            if (std::regex_match(name, std::regex(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6}(-\d+)?)"))) {
                found.push_back(dir.Path() / name);
            }
        }
        return found;
    }
    // Repeats the store's message word for word; a change of wording there has to be made here
    // too.
    std::string MovedWarning(const fs::path& aside, const std::string& reason) const {
        return "Settings file \"" + File().string() + "\" could not be used (" + reason +
               "); moved it to \"" + aside.string() + "\" and started fresh settings";
    }

    TempDir dir;
};

// WithParamInterface adds the parameter to the shared fixture, which leaves the base usable for
// the plain TEST_F cases.
class BadSettingsFile : public KeyValueRecoveryTest, public ::testing::WithParamInterface<BadFile> {};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadFile.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const BadFile& bad, std::ostream* out) {
    *out << bad.label;
}

TEST_P(BadSettingsFile, IsMovedAsideKeptWholeAndAFreshStoreWorks) {
    const BadFile& bad = GetParam();
    bad.make(File());
    // Read before Open, which moves the file away from this path.
    const std::string original = ReadBytes(File());

    LogCapture log;
    auto store = KeyValueStore::Open(dir.Path());
    ASSERT_NE(store, nullptr);

    std::vector<fs::path> rescued = Rescued();
    ASSERT_EQ(rescued.size(), 1u) << "no moved-aside file";
    EXPECT_EQ(ReadBytes(rescued[0]), original);
    // When settings are salvaged, a second warning tells how many were saved, besides the one
    // about the move.
    EXPECT_EQ(log.Count(LogLevel::Warning), bad.salvages ? 2 : 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, MovedWarning(rescued[0], bad.reason)))
        << (log.Entries().empty() ? "" : log.Entries()[0].message);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // What was saved from the file is what it held; what was lost with a damaged page is absent.
    int saved = 0;
    // Only the DamagedPages file ever held these keys, so for the other cases the loop finds
    // nothing and saved stays 0.
    for (int i = 1; i <= 2000; ++i) {
        const std::string key = "key" + std::to_string(i);
        if (!store->HasKey(key)) continue;
        ++saved;
        char expected[128];
        std::snprintf(expected, sizeof expected, "%0100d", i);
        EXPECT_EQ(store->GetString(key), expected) << key;
    }
    if (bad.salvages) {
        // How many rows are lost depends on how SQLite laid out the pages, so only bounds are
        // checked: more than half come through, but not all.
        EXPECT_GT(saved, 1000);
        EXPECT_LT(saved, 2000);
    } else {
        EXPECT_EQ(saved, 0);
    }
    EXPECT_TRUE(store->SetInt("coins", 5));
    // Assigning alone would open the second store before the first is destroyed; the reset closes
    // the file first, so the value has to come from disk.
    store.reset();
    store = KeyValueStore::Open(dir.Path());
    EXPECT_EQ(store->GetInt("coins"), 5);
    EXPECT_EQ(Rescued().size(), 1u);
}

// The first three files fail by their content, the rest are sound databases whose prefs is not a
// table with a text primary key and an untyped value. Each of those breaks one part of that shape.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, BadSettingsFile,
    ::testing::Values(
        BadFile{"Garbage", [](const fs::path& f) { WriteBytes(f, Garbage()); }, "it is not a database"},
        BadFile{"TextFile", [](const fs::path& f) { WriteBytes(f, "coins=5\nvolume=0.5\n"); },
                "it is not a database"},
        BadFile{"DamagedPages", MakeDamaged, "it is damaged", true},
        BadFile{"KeyNotPrimary",
                [](const fs::path& f) { MakeWithSchema(f, "CREATE TABLE prefs(key TEXT, value)"); },
                "its prefs table has the wrong shape"},
        BadFile{"TypedValue",
                [](const fs::path& f) {
                    // A TEXT column turns numbers into text as they are stored, so an integer 5
                    // would come back as '5'.
                    MakeWithSchema(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)");
                },
                "its prefs table has the wrong shape"},
        BadFile{"ExtraColumn",
                [](const fs::path& f) {
                    MakeWithSchema(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value, extra)");
                },
                "its prefs table has the wrong shape"},
        BadFile{"IntegerKey",
                [](const fs::path& f) {
                    // An INTEGER PRIMARY KEY accepts only integers, so a key such as "coins" could
                    // not be stored.
                    MakeWithSchema(f, "CREATE TABLE prefs(key INTEGER PRIMARY KEY, value)");
                },
                "its prefs table has the wrong shape"},
        BadFile{"View",
                [](const fs::path& f) {
                    // The view offers the right two column names, so a check of the names alone
                    // would accept it, yet it cannot be inserted into.
                    MakeWithSchema(f, "CREATE VIEW prefs AS SELECT 'a' AS key, 1 AS value");
                },
                "its prefs table has the wrong shape"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return info.param.label; });

TEST_F(KeyValueRecoveryTest, EachBadFileIsKeptUnderItsOwnName) {
    LogCapture log;
    for (int round = 0; round < 3; ++round) {
        // The round number at the end makes the three files differ, so a copy that overwrote
        // another would be noticed. Rounds may fall within the same second, where a time stamp
        // alone would give the same name twice.
        WriteBytes(File(), Garbage() + std::to_string(round));
        ASSERT_NE(KeyValueStore::Open(dir.Path()), nullptr);
    }
    std::vector<std::string> contents;
    for (const auto& file : Rescued()) contents.push_back(ReadBytes(file));
    // The order of the names need not be the order of the rounds. The contents differ only in
    // their last character, so sorting them gives 0, 1, 2.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{Garbage() + "0", Garbage() + "1", Garbage() + "2"}));
}

TEST_F(KeyValueRecoveryTest, ADatabaseWithoutThePrefsTableGetsOneAndKeepsTheRest) {
    // A sound database that merely lacks prefs is not a bad file: the table is added in place,
    // with no warning and no copy, and the album row must survive.
    MakeWithSchema(File(), "CREATE TABLE album(id INTEGER); INSERT INTO album VALUES(7)");
    LogCapture log;
    auto store = KeyValueStore::Open(dir.Path());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(store->SetInt("coins", 3));
    EXPECT_TRUE(Rescued().empty());
    RawDb raw(File());
    EXPECT_EQ(raw.Text("SELECT id FROM album"), "7");
}

TEST_F(KeyValueRecoveryTest, AnEmptyFileIsAnEmptyDatabase) {
    // SQLite takes a file of zero length for a new database, so this is a normal start and not a
    // case for rescue.
    WriteBytes(File(), "");
    LogCapture log;
    auto store = KeyValueStore::Open(dir.Path());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(store->SetString("name", "Mira"));
    EXPECT_TRUE(Rescued().empty());
}

// The only case without a store: there is nowhere to put one. Nothing is moved or deleted.
TEST_F(KeyValueRecoveryTest, AnUnusableFolderGivesNoStoreAndAnError) {
    WriteBytes(dir.Path() / "not-a-folder", "x");
    LogCapture log;
    EXPECT_EQ(KeyValueStore::Open(dir.Path() / "not-a-folder"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(ReadBytes(dir.Path() / "not-a-folder"), "x");
}

// Something that is not a file where the settings file or its journal go: SQLite alone would
// only say "unable to open database file" and the game would not start.
struct InTheWayCase {
    // The name is either the settings file or its journal, as either can block SQLite. The text in
    // what goes into the expected warning unchanged.
    const char* label;
    const char* name;  // in the data folder
    std::function<void(const fs::path&)> make;
    const char* what;
};

class SomethingInTheWay : public KeyValueRecoveryTest, public ::testing::WithParamInterface<InTheWayCase> {};

void PrintTo(const InTheWayCase& c, std::ostream* out) {
    *out << c.label;
}

TEST_P(SomethingInTheWay, IsMovedAsideWithAWarningAndTheStoreWorks) {
    const InTheWayCase& c = GetParam();
    const fs::path path = dir.Path() / c.name;
    c.make(path);
    LogCapture log;
    auto store = KeyValueStore::Open(dir.Path());
    ASSERT_NE(store, nullptr) << (log.Entries().empty() ? "" : log.Entries()[0].message);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    const std::string& warning = log.Entries()[0].message;
    const std::string start =
        "\"" + path.string() + "\" was " + c.what + ", not a settings file; moved it to \"";
    // rfind with position 0 tests for a prefix: it gives 0 if the warning begins with start, and
    // npos otherwise.
    ASSERT_EQ(warning.rfind(start, 0), 0u) << warning;
    // What follows the prefix is the new path and a closing quote, which the -1 drops: with a
    // prefix of 60 characters and a warning of 90, the path is the 29 from position 60.
    const fs::path aside = warning.substr(start.size(), warning.size() - start.size() - 1);
    std::error_code ec;
    // symlink_status looks at the link itself. A plain exists would follow a moved dead link and
    // report it as missing.
    EXPECT_TRUE(fs::exists(fs::symlink_status(aside, ec))) << aside;

    EXPECT_TRUE(store->SetInt("coins", 5));
    store.reset();
    store = KeyValueStore::Open(dir.Path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("coins"), 5);
}

// The file inside keeps the folder from being empty, so a plain remove would fail on it.
void MakeFolderWithAFile(const fs::path& path) {
    fs::create_directory(path);
    WriteBytes(path / "inside", "kept");
}

// The folder "gone" is never created, so SQLite could not create a file through the dead links
// either.
INSTANTIATE_TEST_SUITE_P(
    Paths, SomethingInTheWay,
    ::testing::Values(
        InTheWayCase{"FileIsAFolder", "prefs.sqlite", MakeFolderWithAFile, "a folder"},
        InTheWayCase{
            "FileIsADeadLink", "prefs.sqlite",
            [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone" / "prefs.sqlite", p); },
            "a link to nothing"},
        InTheWayCase{"FileLinksToAFolder", "prefs.sqlite",
                     [](const fs::path& p) {
                         fs::create_directory(p.parent_path() / "elsewhere");
                         fs::create_directory_symlink(p.parent_path() / "elsewhere", p);
                     },
                     "a link to a folder"},
        InTheWayCase{"JournalIsAFolder", "prefs.sqlite-journal", MakeFolderWithAFile, "a folder"},
        InTheWayCase{"JournalIsADeadLink", "prefs.sqlite-journal",
                     [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone" / "journal", p); },
                     "a link to nothing"}),
    [](const ::testing::TestParamInfo<InTheWayCase>& info) { return info.param.label; });

// The page size and the first page of the key index, from the file's own header and schema.
struct IndexPage {
    size_t pageSize = 0;
    size_t number = 0;
};

// The TEXT primary key makes SQLite build an index by itself, the only one in this file, so the
// query needs no name. stoul throws if either answer is not a number.
IndexPage FindKeyIndex(const fs::path& file) {
    RawDb raw(file);
    IndexPage page;
    page.pageSize = std::stoul(raw.Text("PRAGMA page_size"));
    page.number = std::stoul(raw.Text("SELECT rootpage FROM sqlite_master WHERE type = 'index'"));
    return page;
}

TEST_F(KeyValueRecoveryTest, ADamagedIndexLosesNoSettings) {
    {
        RawDb raw(File());
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)");
        // Enough rows for the index to span pages, of every type the store keeps.
        raw.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
            "INSERT INTO prefs SELECT 'key' || i, CASE i % 3 WHEN 0 THEN i WHEN 1 THEN i + 0.5 ELSE "
            "printf('text %d', i) END FROM n");
    }
    const IndexPage index = FindKeyIndex(File());
    std::string bytes = ReadBytes(File());
    ASSERT_GE(bytes.size(), index.number * index.pageSize);
    // SQLite counts pages from 1, hence the -1: page 3 of 4096 bytes covers bytes 8192 to 12287.
    // Only the root of the index is overwritten; the rows lie in the table's own pages, so a scan
    // of the table can still reach all 600.
    for (size_t i = (index.number - 1) * index.pageSize; i < index.number * index.pageSize; ++i)
        bytes[i] = static_cast<char>(0xA5);
    WriteBytes(File(), bytes);

    LogCapture log;
    auto store = KeyValueStore::Open(dir.Path());
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(Rescued().size(), 1u);
    EXPECT_EQ(ReadBytes(Rescued()[0]), bytes);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Saved 600 of the 600 readable settings from \"" +
                                                    Rescued()[0].string() + "\" into the fresh settings"));
    // One key for each branch of the CASE: 3 % 3 is 0 and gives an integer, 598 % 3 is 1 and gives
    // 598.5, 599 % 3 is 2 and gives text. The types have to survive the rescue along with the
    // values.
    EXPECT_EQ(store->GetInt("key3"), 3);
    EXPECT_EQ(store->GetFloat("key598"), 598.5f);
    EXPECT_EQ(store->GetString("key599"), "text 599");
    // They are in the file, not only in memory, and the fresh file is sound.
    store.reset();
    RawDb raw(File());
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "600");
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
}

}  // namespace
