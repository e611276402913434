/*
 * Checks a SQLite-backed settings store from two sides: through its own typed getters and setters,
 * and through a second raw connection to the same prefs.sqlite. The fixture opens a store in a
 * fresh folder; tests write, often reopen so that values must come from the file, and then
 * compare. Tables of cases drive the round trips and the reads of a mismatched type, with log
 * captures deciding whether a warning was due. The last two tests manage their own stores, since
 * one of them must begin while none is alive.
 */
#include "engine/platform/key_value_store.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <variant>

#include "engine/core/log.h"
#include "tests/engine/platform/platform_test_support.h"

namespace {

using eng::KeyValueStore;
using eng::LogCapture;
using eng::LogLevel;
using eng::StoredType;
using platform_test::RawDb;
using platform_test::TempDir;

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = KeyValueStore::Open(dir.Path());
        // A fatal failure in SetUp makes the framework skip the test body, so tests use store
        // without checking it for null.
        ASSERT_NE(store, nullptr);
    }
    void Reopen() {
        // The old store goes first. Assigning the result of Open directly would open the second
        // store while the first was still alive on the same file.
        store.reset();
        store = KeyValueStore::Open(dir.Path());
        ASSERT_NE(store, nullptr);
    }
    std::filesystem::path File() const { return dir.Path() / "prefs.sqlite"; }

    // Declared before store and so destroyed after it: the database is closed by the time its
    // folder is removed.
    TempDir dir;
    std::unique_ptr<KeyValueStore> store;
};

using Value = std::variant<int64_t, float, std::string>;

// The alternative held by value decides everything else about a case: which setter writes it,
// which getters read it and which type is expected.
struct RoundTrip {
    std::string key;
    Value value;
};

// The names are those SQLite's typeof() returns, so they can be compared with what the raw
// connection reports.
const char* SqlType(const Value& v) {
    if (std::holds_alternative<int64_t>(v)) return "integer";
    if (std::holds_alternative<float>(v)) return "real";
    return "text";
}

StoredType TypeOf(const Value& v) {
    if (std::holds_alternative<int64_t>(v)) return StoredType::Int;
    if (std::holds_alternative<float>(v)) return StoredType::Float;
    return StoredType::String;
}

void Set(KeyValueStore& store, const RoundTrip& c) {
    // get_if yields null for the alternatives not held, so one branch runs. Starting from false
    // makes a value that no branch handles fail the check below.
    bool stored = false;
    if (auto* i = std::get_if<int64_t>(&c.value)) stored = store.SetInt(c.key, *i);
    if (auto* f = std::get_if<float>(&c.value)) stored = store.SetFloat(c.key, *f);
    if (auto* s = std::get_if<std::string>(&c.value)) stored = store.SetString(c.key, *s);
    EXPECT_TRUE(stored) << c.key;
}

void ExpectStored(const KeyValueStore& store, const RoundTrip& c) {
    EXPECT_EQ(store.ValueType(c.key), TypeOf(c.value));
    EXPECT_TRUE(store.HasKey(c.key));
    if (auto* i = std::get_if<int64_t>(&c.value)) {
        // An empty optional equals no value, so this one comparison covers both presence and
        // content.
        EXPECT_EQ(store.TryGetInt(c.key), *i);
        // No case stores 5, so a getter that wrongly fell back to the default would show.
        EXPECT_EQ(store.GetInt(c.key, 5), *i);
    }
    if (auto* f = std::get_if<float>(&c.value)) {
        // Dereferencing an empty optional is undefined, so the helper returns here if the value is
        // absent.
        ASSERT_TRUE(store.TryGetFloat(c.key).has_value());
        EXPECT_EQ(*store.TryGetFloat(c.key), *f);  // exact: a float survives a double exactly
    }
    if (auto* s = std::get_if<std::string>(&c.value)) {
        EXPECT_EQ(store.TryGetString(c.key), *s);
        EXPECT_EQ(store.GetString(c.key, "fallback"), *s);
    }
}

// Values and keys at the edges. 3.0f and "42" would change type if the column converted them,
// strings with a NUL carry an explicit length because a plain literal would stop there, and the
// keys with quotes or no characters must behave like the others. Keys have to stay distinct,
// because the row count is compared with the number of cases.
std::vector<RoundTrip> RoundTrips() {
    return {
        {"zero", int64_t{0}},
        {"negative", int64_t{-1}},
        {"int max", std::numeric_limits<int64_t>::max()},
        {"int min", std::numeric_limits<int64_t>::min()},
        {"tenth", 0.1f},
        {"whole float stays a float", 3.0f},
        {"negative float", -2.5f},
        {"float max", FLT_MAX},
        {"float tiny", std::numeric_limits<float>::denorm_min()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"empty string", std::string()},
        {"unicode", std::string("h\xc3\xa9llo \xe2\x9c\x82 \xe6\x97\xa5\xe6\x9c\xac")},
        {"embedded nul", std::string("a\0b", 3)},
        {"digits stay text", std::string("42")},
        {"long", std::string(200000, 'x')},
        {"'); DROP TABLE prefs; --", std::string("\"quotes\" 'and' ?1 :name")},
        {"", int64_t{7}},
        {std::string("k\0ey", 4), std::string("nul in key")},
        {"\xe2\x9c\x82 key", 1.5f},
    };
}

TEST_F(KeyValueStoreTest, ValuesRoundTripWithTheirTypesIntoTheFileAndBack) {
    const auto cases = RoundTrips();
    // Everything is written before anything is read, so a write that disturbs another key is
    // noticed.
    for (const auto& c : cases) Set(*store, c);
    for (const auto& c : cases) {
        SCOPED_TRACE("key: " + c.key);
        ExpectStored(*store, c);
    }

    Reopen();
    RawDb raw(File());
    // One row per case: two keys merged into one, for instance by cutting "k\0ey" at its NUL,
    // would make the count too low.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), std::to_string(cases.size()));
    for (const auto& c : cases) {
        SCOPED_TRACE("key after reopening: " + c.key);
        ExpectStored(*store, c);
        // The query is pasted together and passed as a C string, so a NUL in the key would cut it
        // short and a quote would end the literal early. Such keys are still checked through the
        // store above.
        if (c.key.find('\0') == std::string::npos && c.key.find('\'') == std::string::npos) {
            EXPECT_EQ(raw.Text("SELECT typeof(value) FROM prefs WHERE key = '" + c.key + "'"),
                      SqlType(c.value));
        }
    }
}

TEST_F(KeyValueStoreTest, TableHasTheDocumentedShape) {
    RawDb raw(File());
    // sqlite_master holds the text of the statement, so even different spacing fails. The value
    // column has no declared type, which lets SQLite keep each value in the type it was bound
    // with.
    EXPECT_EQ(raw.Text("SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)");
    // WAL mode is recorded in the file itself, so this separate connection would see it if the
    // store had switched to it.
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "delete");
}

TEST_F(KeyValueStoreTest, WritingAnotherTypeReplacesTheValue) {
    ASSERT_TRUE(store->SetInt("level", 3));
    ASSERT_TRUE(store->SetString("level", "three"));
    EXPECT_EQ(store->ValueType("level"), StoredType::String);
    EXPECT_EQ(store->GetString("level"), "three");
    RawDb raw(File());
    // The primary key allows one row per key: the string took the place of the int instead of
    // joining it.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs WHERE key = 'level'"), "1");
}

TEST_F(KeyValueStoreTest, MissingKeysReadAsAbsentWithoutWarnings) {
    LogCapture log;
    EXPECT_EQ(store->TryGetInt("nope"), std::nullopt);
    EXPECT_EQ(store->TryGetFloat("nope"), std::nullopt);
    EXPECT_EQ(store->TryGetString("nope"), std::nullopt);
    EXPECT_EQ(store->GetInt("nope", 9), 9);
    EXPECT_EQ(store->GetFloat("nope", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("nope", "dflt"), "dflt");
    EXPECT_FALSE(store->HasKey("nope"));
    EXPECT_EQ(store->ValueType("nope"), StoredType::None);
    // An absent key is an ordinary case and stays silent, unlike a key whose value has another
    // type.
    EXPECT_TRUE(log.Entries().empty());
}

// One stored value, planted raw, read as each type. An absent read must warn with the exact text
// and make Get* return the default.
struct WrongTypeCase {
    const char* label;
    // An SQL literal pasted in as it stands, so text brings its own quotes: 7 plants an int, '7' a
    // string.
    const char* sqlValue;
    StoredType type;
    // In these three, nullopt means that the read must come back absent.
    std::optional<int64_t> asInt;
    std::optional<float> asFloat;
    std::optional<std::string> asString;
    // Null here means that the matching read must log nothing at all.
    const char* intWarning;
    const char* floatWarning;
    const char* stringWarning;
};

// An int reads as a float only when the float is exact: -16777216 passes, while 16777217 would
// round to 16777216 and is refused. A float never reads as an int, not even 4.0. 1e300 fits
// SQLite's double but exceeds the largest float, about 3.4e38.
const WrongTypeCase kWrongTypeCases[] = {
    {"int", "7", StoredType::Int, 7, 7.0f, std::nullopt, nullptr, nullptr,
     "Setting \"k\" holds an int, not a string; reading it as absent"},
    {"float", "2.5", StoredType::Float, std::nullopt, 2.5f, std::nullopt,
     "Setting \"k\" holds a float, not an int; reading it as absent", nullptr,
     "Setting \"k\" holds a float, not a string; reading it as absent"},
    {"whole float", "4.0", StoredType::Float, std::nullopt, 4.0f, std::nullopt,
     "Setting \"k\" holds a float, not an int; reading it as absent", nullptr,
     "Setting \"k\" holds a float, not a string; reading it as absent"},
    {"text of a number", "'7'", StoredType::String, std::nullopt, std::nullopt, std::string("7"),
     "Setting \"k\" holds a string, not an int; reading it as absent",
     "Setting \"k\" holds a string, not a float; reading it as absent", nullptr},
    {"largest exact float int", "-16777216", StoredType::Int, -16777216, -16777216.0f, std::nullopt, nullptr,
     nullptr, "Setting \"k\" holds an int, not a string; reading it as absent"},
    {"int past exact floats", "16777217", StoredType::Int, 16777217, std::nullopt, std::nullopt, nullptr,
     "Setting \"k\" holds an int too large to be read exactly as a float; reading it as absent",
     "Setting \"k\" holds an int, not a string; reading it as absent"},
    {"real beyond float range", "1e300", StoredType::Float, std::nullopt, std::nullopt, std::nullopt,
     "Setting \"k\" holds a float, not an int; reading it as absent",
     "Setting \"k\" holds a number beyond the float range; reading it as absent",
     "Setting \"k\" holds a float, not a string; reading it as absent"},
    {"null", "NULL", StoredType::Other, std::nullopt, std::nullopt, std::nullopt,
     "Setting \"k\" holds no value, not an int; reading it as absent",
     "Setting \"k\" holds no value, not a float; reading it as absent",
     "Setting \"k\" holds no value, not a string; reading it as absent"},
    {"blob", "x'00ff'", StoredType::Other, std::nullopt, std::nullopt, std::nullopt,
     "Setting \"k\" holds binary data, not an int; reading it as absent",
     "Setting \"k\" holds binary data, not a float; reading it as absent",
     "Setting \"k\" holds binary data, not a string; reading it as absent"},
};

// Runs the optional read and the read with a default under separate log captures, so that each has
// to produce the warning itself. T is named by the callers because -99 would deduce int and clash
// with optional<int64_t>.
template <class T, class Read, class Get>
void ExpectRead(const std::optional<T>& expected, const char* warning, Read tryRead, Get get, T fallback) {
    {
        LogCapture log;
        EXPECT_EQ(tryRead(), expected);
        if (warning) {
            // The exact count catches a read that warns twice.
            EXPECT_EQ(log.Count(LogLevel::Warning), 1);
            EXPECT_TRUE(log.Contains(LogLevel::Warning, warning)) << "expected: " << warning;
        } else {
            EXPECT_TRUE(log.Entries().empty());
        }
    }
    LogCapture log;
    // Planted '7' read as an int must give the fallback -99, planted 7 must give 7. The fallbacks
    // used match no planted value.
    EXPECT_EQ(get(fallback), expected.value_or(fallback));
    if (warning) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, warning));
    }
}

TEST_F(KeyValueStoreTest, ValuesOfAnotherTypeReadAsAbsentWithAWarning) {
    for (const auto& c : kWrongTypeCases) {
        SCOPED_TRACE(c.label);
        {
            RawDb raw(File());
            // REPLACE lets every case reuse the key k. The enclosing block closes this connection
            // before the store is reopened.
            raw.Exec(std::string("INSERT OR REPLACE INTO prefs(key, value) VALUES('k', ") + c.sqlValue + ")");
        }
        Reopen();
        EXPECT_EQ(store->ValueType("k"), c.type);
        // Presence is independent of readability: a key holding NULL or a blob still exists.
        EXPECT_TRUE(store->HasKey("k"));
        ExpectRead<int64_t>(
            c.asInt, c.intWarning, [&] { return store->TryGetInt("k"); },
            [&](int64_t d) { return store->GetInt("k", d); }, -99);
        ExpectRead<float>(
            c.asFloat, c.floatWarning, [&] { return store->TryGetFloat("k"); },
            [&](float d) { return store->GetFloat("k", d); }, -0.25f);
        ExpectRead<std::string>(
            c.asString, c.stringWarning, [&] { return store->TryGetString("k"); },
            [&](const std::string& d) { return store->GetString("k", d); }, std::string("fallback"));
    }
}

TEST_F(KeyValueStoreTest, NanIsRefusedAndTheOldValueKept) {
    ASSERT_TRUE(store->SetFloat("volume", 0.75f));
    LogCapture log;
    // SQLite turns a bound NaN into NULL, which would replace the old value with one that reads as
    // absent.
    EXPECT_FALSE(store->SetFloat("volume", std::nanf("")));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Setting \"volume\" not saved: NaN is not a number that can be stored"));
    EXPECT_EQ(store->TryGetFloat("volume"), 0.75f);
}

TEST_F(KeyValueStoreTest, DeletesReachTheFile) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetString("c", "3");

    EXPECT_TRUE(store->DeleteKey("a"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store->DeleteKey("never there"));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    // The checks above see the live store; those after reopening prove that the deletion was
    // saved.
    Reopen();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);

    EXPECT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    Reopen();
    RawDb raw(File());
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "0");
}

TEST(KeyValueStoreCurrent, IsTheLivingStore) {
    TempDir dir;
    // Holds only while no store is alive in the process, so a store leaked by an earlier test
    // would fail here.
    EXPECT_EQ(KeyValueStore::Current(), nullptr);
    {
        auto store = KeyValueStore::Open(dir.Path());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(KeyValueStore::Current(), store.get());
        KeyValueStore::Current()->SetInt("coins", 10);
    }
    EXPECT_EQ(KeyValueStore::Current(), nullptr);
    auto again = KeyValueStore::Open(dir.Path());
    EXPECT_EQ(KeyValueStore::Current(), again.get());
    // The value was written through Current() and is read by a later store, so both used the same
    // file.
    EXPECT_EQ(again->GetInt("coins"), 10);
}

TEST(KeyValueStoreOpen, CreatesMissingDataFolders) {
    TempDir dir;
    // Neither a nor b exists yet, so Open has to create more than one level.
    auto store = KeyValueStore::Open(dir.Path() / "a" / "b");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->File(), dir.Path() / "a" / "b" / "prefs.sqlite");
    EXPECT_TRUE(std::filesystem::exists(store->File()));
}

}  // namespace
