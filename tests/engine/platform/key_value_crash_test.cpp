// The store's promise to a player whose game is killed: what was written stays written, and a
// transaction lands whole or not at all. Each test writes in a child process that SIGKILLs
// itself with the store still open.
#include <gtest/gtest.h>

#include "engine/platform/key_value_store.h"
#include "tests/engine/platform/platform_test_support.h"

namespace {

using eng::KeyValueStore;
using platform_test::KilledBy;
using platform_test::KillSelf;
using platform_test::RunInChild;
using platform_test::TempDir;

TEST(KeyValueCrash, AWriteSurvivesAKillRightAfterIt) {
    TempDir dir;
    int status = RunInChild([&] {
        auto store = KeyValueStore::Open(dir.Path());
        if (store && store->SetInt("coins", 1234) && store->SetFloat("volume", 0.25f) &&
            store->SetString("name", "Mira")) {
            KillSelf();
        }
    });
    ASSERT_TRUE(KilledBy(status, SIGKILL)) << "child status " << status;

    auto store = KeyValueStore::Open(dir.Path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->TryGetInt("coins"), 1234);
    EXPECT_EQ(store->TryGetFloat("volume"), 0.25f);
    EXPECT_EQ(store->TryGetString("name"), "Mira");
}

TEST(KeyValueCrash, ACommittedTransactionSurvivesAKill) {
    TempDir dir;
    int status = RunInChild([&] {
        auto store = KeyValueStore::Open(dir.Path());
        if (!store) return;
        auto tx = store->Begin();
        for (int i = 0; i < 50; ++i) store->SetInt("item" + std::to_string(i), i * 3);
        if (tx.Commit()) KillSelf();
    });
    ASSERT_TRUE(KilledBy(status, SIGKILL)) << "child status " << status;

    auto store = KeyValueStore::Open(dir.Path());
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(store->TryGetInt("item" + std::to_string(i)), i * 3) << i;
}

TEST(KeyValueCrash, AnUnfinishedTransactionIsUndoneOnTheNextOpen) {
    TempDir dir;
    int status = RunInChild([&] {
        auto store = KeyValueStore::Open(dir.Path());
        if (!store || !store->SetInt("coins", 10)) return;
        auto tx = store->Begin();
        store->SetInt("coins", 99999);
        // More than the page cache holds, so SQLite has to write into the file itself before the
        // commit: the kill then leaves a half-changed file and its journal.
        const std::string filler(64 * 1024, 'f');
        for (int i = 0; i < 80; ++i) {
            if (!store->SetString("filler" + std::to_string(i), filler)) return;
        }
        KillSelf();
    });
    ASSERT_TRUE(KilledBy(status, SIGKILL)) << "child status " << status;
    ASSERT_TRUE(std::filesystem::exists(dir.Path() / "prefs.sqlite-journal"));

    auto store = KeyValueStore::Open(dir.Path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("coins"), 10);
    for (int i = 0; i < 80; ++i) EXPECT_FALSE(store->HasKey("filler" + std::to_string(i))) << i;
}

}  // namespace
