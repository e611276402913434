// The browser's settings store (engine/platform/key_value_store_browser.cpp), built on the desktop:
// every value comes back from its file exactly as stored, a transaction lands whole or not at all,
// and a file that is not a settings file is kept aside while a fresh store starts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <variant>

#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"

namespace {

namespace fs = std::filesystem;
using eng::KeyValueStore;
using eng::StoredType;

// Gives each test a store in a directory of its own, so no test sees a file that another one
// wrote.
class BrowserStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place with a unique suffix, so the path has
        // to sit in a writable string and is copied to dir only after the call.
        std::string pattern = (fs::temp_directory_path() / "kurlos-browser-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        store = KeyValueStore::Open(dir);
        ASSERT_NE(store, nullptr);
    }
    // The store is closed before its directory goes. The error_code overload keeps a failed
    // removal from throwing out of the teardown.
    void TearDown() override {
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Drops the store before opening another on the same directory, so what a test reads next has
    // come through the file and not from the old store's memory.
    void Reopen() {
        store.reset();
        store = KeyValueStore::Open(dir);
        ASSERT_NE(store, nullptr);
    }

    fs::path dir;
    std::unique_ptr<KeyValueStore> store;
};

using Value = std::variant<int64_t, float, std::string>;
struct Case {
    const char* name;
    // A std::string and not a char pointer, because one key holds a byte that is not UTF-8 and its
    // length is given explicitly.
    std::string key;
    Value value;
};

TEST_F(BrowserStoreTest, EveryValueComesBackFromTheFileAsStored) {
    // The largest and smallest int64_t would show a detour through double, which is exact only up
    // to 2^53. The text with a NUL inside passes its length of 3, since a plain literal would end
    // after "a".
    const Case cases[] = {
        {"LargestInt", "a", std::numeric_limits<int64_t>::max()},
        {"SmallestInt", "b", std::numeric_limits<int64_t>::min()},
        {"Fraction", "c", 0.1f},
        {"Infinity", "d", std::numeric_limits<float>::infinity()},
        {"MinusInfinity", "e", -std::numeric_limits<float>::infinity()},
        {"EmptyText", "f", std::string()},
        {"Unicode", "g", std::string("Sch\xc3\xb6n \xf0\x9f\x92\x87")},
        {"NulInside", "h", std::string("a\0b", 3)},
        {"NotUtf8", "i", std::string("\xff\xfe\x80", 3)},
        {"KeyNotUtf8", std::string("k\xff", 2), std::string("v")},
    };
    for (const Case& c : cases) {
        bool stored = false;
        // A variant holds one alternative at a time, so just one of these three setters runs, and
        // stored is its result.
        if (auto* i = std::get_if<int64_t>(&c.value)) stored = store->SetInt(c.key, *i);
        if (auto* f = std::get_if<float>(&c.value)) stored = store->SetFloat(c.key, *f);
        if (auto* s = std::get_if<std::string>(&c.value)) stored = store->SetString(c.key, *s);
        ASSERT_TRUE(stored) << c.name;
    }
    EXPECT_EQ(store->File(), dir / "prefs.json");
    Reopen();
    for (const Case& c : cases) {
        if (auto* i = std::get_if<int64_t>(&c.value)) {
            EXPECT_EQ(store->ValueType(c.key), StoredType::Int) << c.name;
            EXPECT_EQ(store->TryGetInt(c.key), *i) << c.name;
        }
        if (auto* f = std::get_if<float>(&c.value)) {
            EXPECT_EQ(store->ValueType(c.key), StoredType::Float) << c.name;
            // Exact equality is intended: 0.1f must return as the same float, and the infinities
            // compare equal to themselves. A missing value would be nullopt, which equals no
            // number.
            EXPECT_EQ(store->TryGetFloat(c.key), *f) << c.name;
        }
        if (auto* s = std::get_if<std::string>(&c.value)) {
            EXPECT_EQ(store->ValueType(c.key), StoredType::String) << c.name;
            EXPECT_EQ(store->TryGetString(c.key), *s) << c.name;
        }
    }
}

TEST_F(BrowserStoreTest, ReadsFollowTheStoresTypeRules) {
    eng::LogCapture log;
    ASSERT_TRUE(store->SetInt("count", 7));
    ASSERT_TRUE(store->SetFloat("speed", 1.5f));
    EXPECT_EQ(store->TryGetFloat("count"), 7.0f);  // an int that a float holds exactly
    EXPECT_EQ(store->TryGetInt("speed"), std::nullopt);
    EXPECT_EQ(store->TryGetString("count"), std::nullopt);
    // NaN is refused, and the refusal leaves the earlier 1.5 in place.
    EXPECT_FALSE(store->SetFloat("speed", std::nanf("")));
    EXPECT_EQ(store->TryGetFloat("speed"), 1.5f);
}

TEST_F(BrowserStoreTest, ATransactionLandsWholeOrNotAtAll) {
    ASSERT_TRUE(store->SetInt("level", 1));
    {
        // Goes out of scope without Commit, so the writes below are undone although each returned
        // true: level went from 1 to 2 to deleted and reads 1 again, and album never existed.
        auto abandoned = store->Begin();
        ASSERT_TRUE(store->SetInt("level", 2));
        ASSERT_TRUE(store->SetString("album", "one"));
        ASSERT_TRUE(store->DeleteKey("level"));
    }
    EXPECT_EQ(store->TryGetInt("level"), 1);
    EXPECT_FALSE(store->HasKey("album"));
    {
        auto outer = store->Begin();
        ASSERT_TRUE(store->SetInt("level", 3));
        {
            auto inner = store->Begin();
            ASSERT_TRUE(store->SetString("album", "two"));
            EXPECT_TRUE(inner.Commit());
        }
        // Not in the file before the outermost commit.
        KeyValueStore* open = store.release();
        // A second store on the same directory shows what the file holds now. The first was
        // released, not reset, so it stays alive with its outer transaction open; the second ends
        // before the first is handed back to its owner.
        auto other = KeyValueStore::Open(dir);
        EXPECT_EQ(other->TryGetInt("level"), 1);
        EXPECT_FALSE(other->HasKey("album"));
        other.reset();
        store.reset(open);
        EXPECT_TRUE(outer.Commit());
    }
    Reopen();
    EXPECT_EQ(store->TryGetInt("level"), 3);
    EXPECT_EQ(store->TryGetString("album"), "two");
    ASSERT_TRUE(store->DeleteAll());
    Reopen();
    EXPECT_FALSE(store->HasKey("level"));
}

TEST_F(BrowserStoreTest, AFileThatIsNotASettingsFileIsKeptAsideAndAFreshStoreStarts) {
    // Text that is not JSON, then valid JSON of the wrong shape or content. Three of the four name
    // "level", so HasKey below also shows that nothing was salvaged from them.
    const char* bad[] = {"not json", "{\"level\": 3}", "[[\"level\", 1, \"three\"]]", "[[\"level\", 9, 1]]"};
    for (const char* text : bad) {
        store.reset();
        // Clears the file set aside in the previous round; otherwise the count of one below would
        // fail from the second text on.
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Open reads it.
        std::ofstream(dir / "prefs.json") << text;
        eng::LogCapture log;
        store = KeyValueStore::Open(dir);
        ASSERT_NE(store, nullptr) << text;
        EXPECT_FALSE(store->HasKey("level")) << text;
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1) << text;
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(dir)) {
            // rfind with position 0 matches only at the start of the name, which makes this a
            // prefix test; whatever follows the prefix is left open.
            if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) != 0) continue;
            std::ifstream in(entry.path());
            std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(kept, text);
            ++aside;
        }
        EXPECT_EQ(aside, 1) << text;
        EXPECT_TRUE(store->SetInt("level", 1)) << text;
    }
}

}  // namespace
