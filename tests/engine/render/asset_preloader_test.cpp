// Preloading the next level's assets: one read a step, what is already loaded is held at once so
// that unloading the unused keeps it, and letting go frees all of it.
#include <gtest/gtest.h>

#include <map>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/render/asset_preloader.h"
#include "tests/support/temp_dir.h"

namespace eng {
namespace {

class AssetPreloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"a.piece", "b.piece", "c.piece"}) dir.Write(name, name);
        db.RegisterLoader(".piece", [this](const std::filesystem::path&, const std::string& address) {
            ++reads[address];
            auto object = std::make_shared<Object>();
            object->SetName(address);
            return object;
        });
    }

    testing_support::TempDir dir;
    AssetDatabase db{{dir.Path()}};
    std::map<std::string, int> reads;
};

TEST_F(AssetPreloaderTest, ReadsOneAssetAStepAndSkipsWhatFailsOrRepeats) {
    LogCapture log;
    AssetPreloader preloader;
    preloader.Schedule({"a.piece", "missing.piece", "missing.glb", "b.piece", "a.piece"});
    EXPECT_TRUE(preloader.Step(db));
    EXPECT_EQ(reads, (std::map<std::string, int>{{"a.piece", 1}}));
    EXPECT_TRUE(preloader.Step(db));  // the missing ones are passed over
    EXPECT_EQ(reads, (std::map<std::string, int>{{"a.piece", 1}, {"b.piece", 1}}));
    EXPECT_FALSE(preloader.Step(db));  // "a" again: already held, nothing read
    EXPECT_EQ(preloader.Held(), 2u);
    EXPECT_EQ(preloader.Waiting(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);  // the set-up that needs it says it is missing
}

TEST_F(AssetPreloaderTest, TheUnloadAfterASetUpKeepsWhatTheNextLevelNeeds) {
    // The last level used a and b; the next needs b and c.
    auto lastA = db.Load("a.piece", Object::StaticType());
    auto lastB = db.Load("b.piece", Object::StaticType());
    lastA.reset();
    lastB.reset();

    AssetPreloader preloader;
    preloader.Schedule({"b.piece", "c.piece"});
    preloader.HoldLoaded(db);
    EXPECT_EQ(db.UnloadUnused(), 1);  // only a
    EXPECT_TRUE(db.IsLoaded("b.piece"));
    EXPECT_FALSE(db.IsLoaded("a.piece"));
    EXPECT_EQ(preloader.Waiting(), 1u);  // c is still to be read, in a later frame
    EXPECT_EQ(reads["b.piece"], 1);

    preloader.Step(db);
    preloader.Release();
    EXPECT_EQ(db.UnloadUnused(), 2);
}

}  // namespace
}  // namespace eng
