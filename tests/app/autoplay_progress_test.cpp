// The whole game, in-process and headless: the bot plays levels on a fresh data folder, the stored
// progress and the publisher SDK's log say what a player's phone would, and a second run resumes.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/platform/key_value_store.h"
#include "tests/support/temp_dir.h"

namespace {

int Play(const std::string& dataDir, int levels, kurlos::RvReady rv, std::uint32_t seed) {
    kurlos::Options o;
    o.headless = true;
    o.autoplayLevels = levels;
    o.dataDir = dataDir;
    o.rvReady = rv;
    o.seed = seed;
    o.width = 180;  // small frames: the test is about the flow, not the pixels
    o.height = 320;
    kurlos::GameApp app(o);
    return app.Run();
}

std::vector<nlohmann::json> SdkCalls(const std::filesystem::path& dir, const std::string& call) {
    std::vector<nlohmann::json> found;
    std::ifstream in(dir / "publisher-sdk.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << line;
        if (!j.is_discarded() && j.value("call", "") == call) found.push_back(j);
    }
    return found;
}

TEST(Autoplay, StoresProgressAndResumesWhereItStopped) {
    testing_support::TempDir data;
    ASSERT_EQ(Play(data.Path().string(), 2, kurlos::RvReady::Never, 11), 0);
    {
        auto store = eng::KeyValueStore::Open(data.Path());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("zadnjo_nivo", -100), 1);
        EXPECT_EQ(store->GetInt("zadnjo_nivo_za_pokazuenje", -100), 3);
    }
    auto started = SdkCalls(data.Path(), "missionStarted");
    ASSERT_GE(started.size(), 2u);
    EXPECT_EQ(started[0]["missionId"], 1);
    EXPECT_EQ(started[1]["missionId"], 2);
    EXPECT_EQ(started[0]["params"]["missionStartedType"], "new");

    ASSERT_EQ(Play(data.Path().string(), 1, kurlos::RvReady::Never, 12), 0);
    auto store = eng::KeyValueStore::Open(data.Path());
    EXPECT_EQ(store->GetInt("zadnjo_nivo", -100), 2);
    started = SdkCalls(data.Path(), "missionStarted");
    ASSERT_FALSE(started.empty());
    // The second run opened at the level after the last completed one, not at the first.
    bool resumedAtThree = false;
    for (auto& s : started) resumedAtThree |= s["missionId"] == 3;
    EXPECT_TRUE(resumedAtThree);
}

}  // namespace
