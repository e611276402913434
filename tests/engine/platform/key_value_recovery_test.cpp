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

std::string Garbage() {
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
    return bytes;
}

// A real database whose content pages are then scribbled over.
void MakeDamaged(const fs::path& file) {
    {
        RawDb raw(file);
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)");
        raw.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO prefs SELECT 'key' || i, printf('%0100d', i) FROM n");
    }
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 40000u);
    for (size_t i = 8192; i < 8192 + 8192; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(file, bytes);
}

void MakeWithSchema(const fs::path& file, const std::string& sql) {
    RawDb raw(file);
    raw.Exec(sql);
}

struct BadFile {
    const char* label;
    std::function<void(const fs::path&)> make;
    const char* reason;
};

class KeyValueRecoveryTest : public ::testing::Test {
protected:
    fs::path File() const { return dir.Path() / "prefs.sqlite"; }
    // The rescued copies beside the store.
    std::vector<fs::path> Rescued() const {
        std::vector<fs::path> found;
        for (const auto& name : Listing(dir.Path())) {
            if (std::regex_match(name, std::regex(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6}(-\d+)?)"))) {
                found.push_back(dir.Path() / name);
            }
        }
        return found;
    }
    std::string MovedWarning(const fs::path& aside, const std::string& reason) const {
        return "Settings file \"" + File().string() + "\" could not be used (" + reason +
               "); moved it to \"" + aside.string() + "\" and started fresh settings";
    }

    TempDir dir;
};

class BadSettingsFile : public KeyValueRecoveryTest, public ::testing::WithParamInterface<BadFile> {};

void PrintTo(const BadFile& bad, std::ostream* out) {
    *out << bad.label;
}

TEST_P(BadSettingsFile, IsMovedAsideKeptWholeAndAFreshStoreWorks) {
    const BadFile& bad = GetParam();
    bad.make(File());
    const std::string original = ReadBytes(File());

    LogCapture log;
    auto store = KeyValueStore::Open(dir.Path());
    ASSERT_NE(store, nullptr);

    std::vector<fs::path> rescued = Rescued();
    ASSERT_EQ(rescued.size(), 1u) << "no moved-aside file";
    EXPECT_EQ(ReadBytes(rescued[0]), original);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, MovedWarning(rescued[0], bad.reason)))
        << (log.Entries().empty() ? "" : log.Entries()[0].message);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    EXPECT_FALSE(store->HasKey("key1"));
    EXPECT_TRUE(store->SetInt("coins", 5));
    store.reset();
    store = KeyValueStore::Open(dir.Path());
    EXPECT_EQ(store->GetInt("coins"), 5);
    EXPECT_EQ(Rescued().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, BadSettingsFile,
    ::testing::Values(
        BadFile{"Garbage", [](const fs::path& f) { WriteBytes(f, Garbage()); }, "it is not a database"},
        BadFile{"TextFile", [](const fs::path& f) { WriteBytes(f, "coins=5\nvolume=0.5\n"); },
                "it is not a database"},
        BadFile{"DamagedPages", MakeDamaged, "it is damaged"},
        BadFile{"KeyNotPrimary",
                [](const fs::path& f) { MakeWithSchema(f, "CREATE TABLE prefs(key TEXT, value)"); },
                "its prefs table has the wrong shape"},
        BadFile{"TypedValue",
                [](const fs::path& f) {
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
                    MakeWithSchema(f, "CREATE TABLE prefs(key INTEGER PRIMARY KEY, value)");
                },
                "its prefs table has the wrong shape"},
        BadFile{"View",
                [](const fs::path& f) {
                    MakeWithSchema(f, "CREATE VIEW prefs AS SELECT 'a' AS key, 1 AS value");
                },
                "its prefs table has the wrong shape"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return info.param.label; });

TEST_F(KeyValueRecoveryTest, EachBadFileIsKeptUnderItsOwnName) {
    LogCapture log;
    for (int round = 0; round < 3; ++round) {
        WriteBytes(File(), Garbage() + std::to_string(round));
        ASSERT_NE(KeyValueStore::Open(dir.Path()), nullptr);
    }
    std::vector<std::string> contents;
    for (const auto& file : Rescued()) contents.push_back(ReadBytes(file));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{Garbage() + "0", Garbage() + "1", Garbage() + "2"}));
}

TEST_F(KeyValueRecoveryTest, ADatabaseWithoutThePrefsTableGetsOneAndKeepsTheRest) {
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
    {
        LogCapture log;
        EXPECT_EQ(KeyValueStore::Open(dir.Path() / "not-a-folder"), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }

    fs::create_directory(File());
    WriteBytes(File() / "inside", "kept");
    LogCapture log;
    EXPECT_EQ(KeyValueStore::Open(dir.Path()), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(
        log.Entries()[0].message.rfind("Could not open the settings file \"" + File().string() + "\": ", 0),
        0u);
    EXPECT_EQ(ReadBytes(File() / "inside"), "kept");
    EXPECT_TRUE(Rescued().empty());
}

}  // namespace
