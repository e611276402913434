// The desktop stand-in for the publisher SDK: its log lines, its readiness answers and its
// callbacks.

#include "framework/ads/simulated_publisher_sdk.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/platform/main_thread_queue.h"
#include "tests/framework/ads/sdk_log.h"
#include "tests/support/temp_dir.h"

namespace {

using kurlos::RvReadiness;
using kurlos::SimulatedPublisherSdk;
using sdk_test::Line;

// Every SDK made in one test writes into the same temporary folder, so making a second one stands
// for a later run of the game over an existing log.
class SimulatedSdkTest : public ::testing::Test {
protected:
    // File access is rooted at the temporary folder, which is where Lines() looks. Options not set
    // here, such as randomReadyChance, keep their defaults.
    std::unique_ptr<SimulatedPublisherSdk> Make(RvReadiness readiness, std::uint32_t seed = 1) {
        SimulatedPublisherSdk::Options options;
        options.readiness = readiness;
        options.seed = seed;
        return std::make_unique<SimulatedPublisherSdk>(options, eng::Files(dir.Path()));
    }
    std::vector<Line> Lines() { return sdk_test::ReadSdkLog(dir.Path()); }

    testing_support::TempDir dir;
};

TEST_F(SimulatedSdkTest, EveryRequestIsOneLineInCallOrder) {
    auto sdk = Make(RvReadiness::Always);
    sdk->Init();
    sdk->ShowBanner();
    sdk->LogEvent("miniLevelStarted",
                  {{"missionID", 1}, {"miniMissionID", 1}, {"miniMissionName", std::string("KurlosPhase")}},
                  kurlos::PublisherSdk::FirebaseTarget);
    sdk->MissionStarted(
        3, {{"missionName", std::string("Level 3")}, {"missionStartedType", std::string("new")}});
    sdk->MissionComplete({{"missionID", 3}});
    // A default SdkValue has to be written as an explicit null rather than dropped, which is
    // checked below. The plain 4 is the same target value that FirebaseTarget produced in the log.
    sdk->LogEvent("rvImpression", {{"adReady", false}, {"lastMissionID", kurlos::SdkValue()}}, 4);
    // Both calls pass no callback; the requests must still be logged.
    sdk->ShowInterstitial("CustomerPhase", nullptr);
    sdk->ShowRewardedVideo("Double Money", nullptr);

    // Byte for byte where the shape is fixed, keys in the game's order.
    const std::string raw = sdk_test::RawSdkLog(dir.Path());
    // The cut ends just after the newline that follows "miniLevelStarted", which gives the first
    // three lines. If the name were absent, both searches would give npos, npos + 1 wraps to 0,
    // and the comparison would fail against an empty string instead of throwing.
    EXPECT_EQ(raw.substr(0, raw.find('\n', raw.find("miniLevelStarted")) + 1),
              "{\"call\":\"init\"}\n{\"call\":\"showBanner\"}\n"
              "{\"call\":\"logEvent\",\"name\":\"miniLevelStarted\",\"params\":{\"missionID\":1,"
              "\"miniMissionID\":1,"
              "\"miniMissionName\":\"KurlosPhase\"},\"target\":4}\n");

    auto lines = Lines();
    // Stops the test here when a line is missing, because the checks below index up to lines[7].
    ASSERT_EQ(lines.size(), 8u);
    // A start carries its mission number beside the params, while a completion has it only inside
    // them. Line is an ordered JSON type, so these comparisons also depend on the order of the
    // keys.
    EXPECT_EQ(lines[3], Line::parse(R"({"call":"missionStarted","missionId":3,
                                        "params":{"missionName":"Level 3","missionStartedType":"new"}})"));
    EXPECT_EQ(lines[4], Line::parse(R"({"call":"missionComplete","params":{"missionID":3}})"));
    EXPECT_EQ(lines[5]["params"]["adReady"], false);
    EXPECT_TRUE(lines[5]["params"]["lastMissionID"].is_null());
    EXPECT_EQ(lines[6], Line::parse(R"({"call":"showInterstitial","placement":"CustomerPhase"})"));
    EXPECT_EQ(lines[7],
              Line::parse(R"({"call":"showRewardedVideo","placement":"Double Money","rewarded":true})"));
}

TEST_F(SimulatedSdkTest, ALaterRunAppendsToTheSameLog) {
    // The temporary SDK is destroyed at the end of the statement, so the next one starts on a log
    // that already holds a line. Truncating on open would leave one line instead of two.
    Make(RvReadiness::Never)->Init();
    Make(RvReadiness::Never)->ShowBanner();
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["call"], "init");
    EXPECT_EQ(lines[1]["call"], "showBanner");
}

TEST_F(SimulatedSdkTest, ALineLeftUnfinishedByAKilledRunStaysApartFromTheNext) {
    Make(RvReadiness::Never)->Init();
    {
        // Writes half a record with no newline, as a process stopped in mid-write would. The inner
        // scope closes the stream, so the bytes are in the file before the next SDK is made.
        std::ofstream cut(dir.Path() / SimulatedPublisherSdk::LogFileName, std::ios::binary | std::ios::app);
        cut << R"({"call":"showBan)";
    }
    Make(RvReadiness::Never)->ShowBanner();
    // Compared as raw text because ReadSdkLog would report the broken line as a test failure. The
    // newline after the fragment comes from the later run, and without it the showBanner record
    // would be glued to the fragment and lost.
    EXPECT_EQ(sdk_test::RawSdkLog(dir.Path()),
              "{\"call\":\"init\"}\n{\"call\":\"showBan\n{\"call\":\"showBanner\"}\n");
}

TEST_F(SimulatedSdkTest, ReadinessFollowsTheSetting) {
    struct Case {
        RvReadiness readiness;
        bool ready;
        bool rewarded;
    };
    for (const Case& c : {Case{RvReadiness::Always, true, true}, Case{RvReadiness::Never, false, false}}) {
        auto sdk = Make(c.readiness);
        EXPECT_EQ(sdk->IsRewardedVideoReady(), c.ready);
        int calls = 0;
        // Starts as the opposite of the expected value, so the check passes only if the callback
        // really wrote it.
        bool rewarded = !c.rewarded;
        sdk->ShowRewardedVideo("Shop", [&](bool r) {
            ++calls;
            rewarded = r;
        });
        // No MainThreadQueue exists in this test, so the callback has already run by the time
        // ShowRewardedVideo returns.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(rewarded, c.rewarded);
        EXPECT_EQ(sdk->IsRewardedVideoReady(), c.ready);  // the setting holds after a video too
        // Both cases log into the same folder, so only the newest line belongs to this one.
        EXPECT_EQ(Lines().back()["rewarded"], c.rewarded);
    }
}

TEST_F(SimulatedSdkTest, RandomReadinessRepeatsForTheSameSeed) {
    // Asks once before the first video and once after each of the 40, so a draw is 41 answers from
    // a fresh SDK with the given seed.
    auto draws = [&](std::uint32_t seed) {
        auto sdk = Make(RvReadiness::Random, seed);
        std::vector<bool> ready{sdk->IsRewardedVideoReady()};
        for (int i = 0; i < 40; ++i) {
            sdk->ShowRewardedVideo("x", nullptr);
            ready.push_back(sdk->IsRewardedVideoReady());
        }
        return ready;
    };
    const auto first = draws(7);
    EXPECT_EQ(draws(7), first);
    // A sequence stuck at one answer would also repeat for the same seed, so both answers have to
    // occur.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

TEST_F(SimulatedSdkTest, AReadinessChangeIsRaisedOnlyWhenItChanges) {
    auto sdk = Make(RvReadiness::Random, 3);
    bool ready = sdk->IsRewardedVideoReady();
    int changes = 0;
    sdk->OnRewardedVideoReadyChanged.Subscribe([&](bool now) {
        // The handler keeps the last value it was told, so being told the same value twice in a
        // row fails here.
        EXPECT_NE(now, ready);
        ready = now;
        ++changes;
    });
    int expected = 0;
    for (int i = 0; i < 30; ++i) {
        bool before = sdk->IsRewardedVideoReady();
        sdk->ShowRewardedVideo("x", nullptr);
        // Counts the changes from outside, by comparing the answers around each video, to check
        // the number of events raised.
        if (sdk->IsRewardedVideoReady() != before) ++expected;
    }
    EXPECT_EQ(changes, expected);
    // Without at least one change, the equality above would hold as 0 == 0 and prove nothing.
    EXPECT_GT(changes, 0);
    EXPECT_EQ(ready, sdk->IsRewardedVideoReady());
}

TEST_F(SimulatedSdkTest, WithAFrameLoopTheAnswerComesOnTheNextDrain) {
    // The queue is never handed to the SDK; its existence alone moves the callbacks from inside
    // the call to the next Drain.
    eng::MainThreadQueue queue;
    auto sdk = Make(RvReadiness::Always);
    int interstitials = 0;
    int videos = 0;
    sdk->ShowInterstitial("Exit Shop", [&] { ++interstitials; });
    sdk->ShowRewardedVideo("Shop", [&](bool) { ++videos; });
    EXPECT_EQ(interstitials + videos, 0);
    queue.Drain();
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(videos, 1);
    queue.Drain();
    EXPECT_EQ(interstitials + videos, 2);  // once each
}

TEST_F(SimulatedSdkTest, AnOpenVideoRefusesASecondOne) {
    auto sdk = Make(RvReadiness::Always);
    std::function<void(bool)> close;
    // The presenter stores the closing function instead of calling it, which keeps video A open
    // while B is requested.
    sdk->SetPresenter([&](std::string_view kind, const std::string&, std::function<void(bool)> c) {
        EXPECT_EQ(kind, "rewardedVideo");
        close = std::move(c);
    });
    std::vector<bool> results;
    sdk->ShowRewardedVideo("A", [&](bool r) { results.push_back(r); });
    sdk->ShowRewardedVideo("B", [&](bool r) { results.push_back(r); });
    // The single result is B's refusal, given at once; A has not been answered yet.
    EXPECT_EQ(results, (std::vector<bool>{false}));
    close(false);  // closed before the end
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // A video's line includes its outcome, so it is written when the outcome is known: B is
    // refused first, and A follows when it closes, although A was requested first.
    EXPECT_EQ(lines[0]["placement"], "B");
    EXPECT_EQ(lines[1]["placement"], "A");
}

TEST(SimulatedSdkSettings, TheCommandLineOverridesTheSettingsAsset) {
    eng::AssetDatabase db{{KURLOS_CONTENT_DIR}};
    auto fromContent = SimulatedPublisherSdk::OptionsFromSettings();
    auto overridden = SimulatedPublisherSdk::OptionsFromSettings(RvReadiness::Never, 99u);
    EXPECT_EQ(overridden.readiness, RvReadiness::Never);
    EXPECT_EQ(overridden.seed, 99u);
    // Only the values passed in are replaced; the rest still come from the settings.
    EXPECT_EQ(overridden.randomReadyChance, fromContent.randomReadyChance);
    EXPECT_EQ(kurlos::ParseRvReadiness("always"), RvReadiness::Always);
    EXPECT_EQ(kurlos::ParseRvReadiness("random"), RvReadiness::Random);
    // An unknown word gives no value instead of falling back to a default readiness.
    EXPECT_EQ(kurlos::ParseRvReadiness("sometimes"), std::nullopt);
}

}  // namespace
