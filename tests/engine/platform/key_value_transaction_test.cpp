/*
 * Checks settings transactions by comparing two views: the store, which sees its own pending
 * writes, and a separate connection, which sees only what is committed. Begin returns a handle;
 * nested handles join the outermost one, whose Commit alone makes the writes land. A handle that
 * ends without Commit rolls back, and an inner one doing so takes the whole transaction with it.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "tests/engine/platform/platform_test_support.h"

namespace {

using eng::KeyValueStore;
using eng::LogCapture;
using eng::LogLevel;
using platform_test::RawDb;
using platform_test::TempDir;

// Another connection shows what is committed in the file, as the next start of the game sees it.
class KeyValueTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = KeyValueStore::Open(dir.Path());
        ASSERT_NE(store, nullptr);
    }
    std::string Committed(const std::string& key) {
        // Each call opens and closes its own connection, so no read lock is left to block the
        // store's next commit. The key is pasted between quotes and must not contain one.
        RawDb raw(dir.Path() / "prefs.sqlite");
        return raw.Text("SELECT value FROM prefs WHERE key = '" + key + "'");
    }

    TempDir dir;
    std::unique_ptr<KeyValueStore> store;
};

TEST_F(KeyValueTransactionTest, CommitLandsEveryWriteAtOnce) {
    auto tx = store->Begin();
    EXPECT_TRUE(store->InTransaction());
    store->SetInt("coins", 150);
    store->SetString("outfit", "red");
    EXPECT_EQ(store->GetInt("coins"), 150);  // the store reads its own pending writes
    EXPECT_EQ(Committed("coins"), "<none>");
    EXPECT_EQ(Committed("outfit"), "<none>");

    EXPECT_TRUE(tx.Commit());
    EXPECT_FALSE(store->InTransaction());
    EXPECT_EQ(Committed("coins"), "150");
    EXPECT_EQ(Committed("outfit"), "red");
    EXPECT_FALSE(tx.Commit());  // already finished
}

TEST_F(KeyValueTransactionTest, EndingWithoutCommitRollsBack) {
    store->SetInt("coins", 10);
    store->SetInt("gems", 1);
    {
        auto tx = store->Begin();
        store->SetInt("coins", 999);
        store->DeleteKey("gems");
        store->SetString("new", "x");
    }
    // Leaving the block destroyed tx, and that alone undid the overwrite, the delete and the
    // insert.
    EXPECT_FALSE(store->InTransaction());
    EXPECT_EQ(store->GetInt("coins"), 10);
    EXPECT_EQ(store->GetInt("gems"), 1);
    EXPECT_FALSE(store->HasKey("new"));

    auto tx = store->Begin();
    store->DeleteAll();
    // An explicit rollback takes effect at once, while the handle is still in scope.
    tx.Rollback();
    EXPECT_EQ(store->GetInt("coins"), 10);
    EXPECT_EQ(Committed("coins"), "10");
}

TEST_F(KeyValueTransactionTest, NestedBeginJoinsTheOuterTransaction) {
    auto outer = store->Begin();
    store->SetInt("a", 1);
    {
        auto inner = store->Begin();
        store->SetInt("b", 2);
        // Success here only means that the inner part is finished; nothing has reached the file
        // yet.
        EXPECT_TRUE(inner.Commit());
    }
    EXPECT_TRUE(store->InTransaction());
    EXPECT_EQ(Committed("b"), "<none>");  // only the outermost commits

    EXPECT_TRUE(outer.Commit());
    EXPECT_EQ(Committed("a"), "1");
    EXPECT_EQ(Committed("b"), "2");
}

TEST_F(KeyValueTransactionTest, OuterRollbackDiscardsACommittedInnerOne) {
    {
        auto outer = store->Begin();
        // Locals are destroyed in reverse order, so inner is gone before outer ends uncommitted
        // and rolls everything back.
        auto inner = store->Begin();
        store->SetInt("b", 2);
        EXPECT_TRUE(inner.Commit());
    }
    EXPECT_FALSE(store->HasKey("b"));
}

TEST_F(KeyValueTransactionTest, AnAbandonedInnerTransactionRollsBackTheWhole) {
    auto outer = store->Begin();
    store->SetInt("a", 1);
    {
        auto inner = store->Begin();
        // inner ends here without Commit, which condemns outer as well.
        store->SetInt("b", 2);
    }
    LogCapture log;
    EXPECT_FALSE(outer.Commit());
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "Settings transaction rolled back instead of committed: part of it failed or was "
                     "abandoned"));
    // Even a is lost, though it was written before the inner transaction began.
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));

    // The next transaction starts clean.
    auto next = store->Begin();
    store->SetInt("c", 3);
    EXPECT_TRUE(next.Commit());
    EXPECT_EQ(Committed("c"), "3");
}

TEST_F(KeyValueTransactionTest, AMovedTransactionIsEndedOnce) {
    auto first = store->Begin();
    store->SetInt("a", 1);
    KeyValueStore::Transaction moved = std::move(first);
    EXPECT_FALSE(first.Commit());  // the moved-from handle owns nothing
    // The refused Commit on first must not have closed the transaction that moved now owns.
    EXPECT_TRUE(store->InTransaction());
    EXPECT_TRUE(moved.Commit());
    EXPECT_EQ(Committed("a"), "1");
}

}  // namespace
