// The ads manager: the framework base refuses, the game's one forwards to the publisher SDK and
// the interstitial sequence resumes only after the SDK's answer.

#include "framework/ads/ads_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/world.h"
#include "framework/ads/simulated_publisher_sdk.h"
#include "game/services/kurlos_ads_manager.h"
#include "tests/support/temp_dir.h"

namespace {

using kurlos::PublisherSdk;
using kurlos::RvReadiness;
using kurlos::SimulatedPublisherSdk;

// Catches std::logic_error and what derives from it; an exception of another type escapes and
// fails the test. Both outcomes become text, so one comparison checks that something was thrown
// and what it said.
std::string ThrownBy(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "nothing thrown";
}

TEST(AdsManagerBase, EveryOperationIsLeftToTheGame) {
    eng::World world;
    auto& ads = world.CreateObject("[AdsManager]").AddComponent<kurlos::AdsManager>();
    EXPECT_EQ(ThrownBy([&] { ads.IsInterstitialAdReady(); }),
              "Ads method 'IsInterstitialAdReady' not implemented.");
    EXPECT_EQ(ThrownBy([&] { ads.IsRewardAdReady(); }), "Ads method 'IsRewardAdReady' not implemented.");
    EXPECT_EQ(ThrownBy([&] { ads.ShowInterstitialAd("x", nullptr); }),
              "Ads method 'ShowInterstitialAd' not implemented.");
    EXPECT_EQ(ThrownBy([&] { ads.ShowRewardingAd("x", nullptr); }),
              "Ads method 'ShowRewardingAd' not implemented.");
}

// Runs the game's ads manager against a simulated SDK. Use has to come first in a test: it
// installs the simulation and keeps the SDK that was there, which TearDown puts back. sdk is a
// borrowed pointer, taken before ownership moves into Install, and is good only until TearDown.
class KurlosAdsTest : public ::testing::Test {
protected:
    void Use(RvReadiness readiness, std::uint32_t seed = 1) {
        SimulatedPublisherSdk::Options options;
        options.readiness = readiness;
        options.seed = seed;
        auto made = std::make_unique<SimulatedPublisherSdk>(options, std::nullopt);
        sdk = made.get();
        previous = PublisherSdk::Install(std::move(made));
    }
    void TearDown() override { PublisherSdk::Install(std::move(previous)); }

    eng::World world;
    SimulatedPublisherSdk* sdk = nullptr;
    std::unique_ptr<PublisherSdk> previous;
};

TEST_F(KurlosAdsTest, ReadinessIsTheSdksAndItsChangesAreReRaised) {
    Use(RvReadiness::Random, 5);
    kurlos::KurlosAdsManager* ads = kurlos::KurlosAdsManager::CreateIfDoesntExist(false);
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(kurlos::AdsManager::Instance(), ads);
    EXPECT_EQ(ads->Owner().Name(), "[KurlosAdsManager]");
    EXPECT_EQ(ads->Owner().Parent()->Name(), "[Singletons]");

    std::vector<bool> raised;
    ads->OnRewardedVideoLoaded.Subscribe([&](bool ready) { raised.push_back(ready); });
    std::vector<bool> expected;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(ads->IsRewardAdReady(), sdk->IsRewardedVideoReady());
        // Showing an ad may change the readiness. Comparing before and after records real changes
        // only, so a show that leaves the value alone must raise no event either.
        bool before = sdk->IsRewardedVideoReady();
        ads->ShowRewardingAd("Shop", nullptr);
        if (sdk->IsRewardedVideoReady() != before) expected.push_back(sdk->IsRewardedVideoReady());
    }
    EXPECT_EQ(raised, expected);
    // Two empty lists would match as well; this makes sure the seed gave at least one change in
    // the twenty shows.
    EXPECT_FALSE(expected.empty());
}

TEST_F(KurlosAdsTest, ASecondCreationFindsTheFirst) {
    Use(RvReadiness::Never);
    auto* first = kurlos::KurlosAdsManager::CreateIfDoesntExist(false);
    EXPECT_EQ(kurlos::KurlosAdsManager::CreateIfDoesntExist(false), first);
    EXPECT_FALSE(first->IsRewardAdReady());
}

TEST_F(KurlosAdsTest, TheInterstitialSequenceResumesOnTheFrameAfterTheAnswer) {
    Use(RvReadiness::Always);
    std::function<void(bool)> close;
    // Keeps the callback instead of answering, so the ad stays open until the test calls close.
    sdk->SetPresenter(
        [&](std::string_view, const std::string&, std::function<void(bool)> c) { close = std::move(c); });
    auto* ads = kurlos::KurlosAdsManager::CreateIfDoesntExist(false);
    int after = 0;
    bool resumed = false;
    // The pointers are parameters because a coroutine copies those into its frame; captures would
    // stay in the lambda object, which a suspended coroutine does not keep alive.
    auto waiting = [](kurlos::AdsManager* manager, int* afterCalls, bool* done) -> eng::Sequence {
        auto after = [afterCalls] { ++*afterCalls; };  // not a temporary in the co_await: see the capture rule
        co_await manager->ShowInterstitialAdSequence("Exit Album", after);
        *done = true;
    };
    ads->StartSequence(waiting(ads, &after, &resumed));
    world.Tick(0.016f);
    world.Tick(0.016f);
    EXPECT_FALSE(resumed);
    // Calling an empty std::function throws, so the test stops here if the presenter was never
    // asked to show an ad.
    ASSERT_TRUE(close);
    // The answer runs the after callback at once, but the sequence itself waits for the next Tick,
    // and resuming must not run the callback a second time.
    close(true);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(resumed);
    world.Tick(0.016f);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(after, 1);
}

}  // namespace
