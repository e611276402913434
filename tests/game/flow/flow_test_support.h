/*
 * Lets flow tests run the real components against services that answer at once and note what they
 * were asked. FlowWorld puts the recording SDK in place first, then opens the store and the
 * assets, then creates the world and its services, and undoes this in reverse order when it ends.
 * Tests read the recorded lists and the store to see what the flow did, and advance it with
 * Frames.
 */
#pragma once
// A salon world for the game's flow: the real content, a fresh settings store, the game's
// inventory, a publisher SDK that records what it is asked, and ads and analytics fakes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/platform/key_value_store.h"
#include "framework/ads/ads_manager.h"
#include "framework/ads/publisher_sdk.h"
#include "framework/analytics/analytics_manager.h"
#include "game/flow/kurlos_level_controller.h"
#include "game/services/kurlos_inventory.h"
#include "tests/support/temp_dir.h"
#include "toolkit/blackboard/blackboard_populator.h"

namespace flow_test {

// Answers that no ad is ready, yet still calls the callbacks when an ad is shown, so a flow
// waiting for one can go on. Showing an interstitial or a rewarded video is not recorded in the
// list.
class RecordingSdk : public kurlos::PublisherSdk {
public:
    std::vector<std::string> calls;
    void Init() override { calls.push_back("init"); }
    void ShowBanner() override { calls.push_back("showBanner"); }
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial(const std::string&, std::function<void()> done) override {
        if (done) done();
    }
    bool IsRewardedVideoReady() override { return false; }
    void ShowRewardedVideo(const std::string&, std::function<void(bool)> done) override {
        // Reports false to the caller straight away, inside the call.
        if (done) done(false);
    }
    // Events go into the same list under their own name, so their order relative to the other
    // calls can be checked. Parameters are dropped.
    void LogEvent(const std::string& name, const kurlos::SdkParams&, int) override { calls.push_back(name); }
    void MissionStarted(int, const kurlos::SdkParams&) override { calls.push_back("missionStarted"); }
    void MissionComplete(const kurlos::SdkParams&) override { calls.push_back("missionComplete"); }
};

class ReadyAds : public kurlos::AdsManager {
    KURLOS_COMPONENT(ReadyAds, kurlos::AdsManager)
public:
    // Off by default; a test sets it to make a reward ad available.
    bool ready = false;
    std::vector<std::string> interstitials;  // placements, in order
    bool IsRewardAdReady() override { return ready; }
    // Closed at once.
    void ShowInterstitialAd(const std::string& location, std::function<void()> afterAdAction) override {
        interstitials.push_back(location);
        // Runs before this method returns, so whatever follows the ad has already happened when
        // the caller continues.
        if (afterAdAction) afterAdAction();
    }
};

// Turns reports into short strings such as "started 3 special", which tests compare as a whole
// list; an extra or misplaced report then fails the comparison too.
class RecordingAnalytics : public kurlos::AnalyticsManager {
    KURLOS_COMPONENT(RecordingAnalytics, kurlos::AnalyticsManager)
public:
    std::vector<std::string> reports;
    void ReportLevelStarted(int level, bool, bool special, const std::string&) override {
        reports.push_back("started " + std::to_string(level) + (special ? " special" : ""));
    }
    void ReportLevelCompleted(int level, bool, bool special, const std::string&) override {
        reports.push_back("completed " + std::to_string(level) + (special ? " special" : ""));
    }
    void ReportPhaseStarted(int, int, const std::string& name, bool, const std::string&, int) override {
        reports.push_back("phase " + name);
    }
    // Left out of the list on purpose of brevity: a phase shows up once, when it starts.
    void ReportPhaseCompleted(int, int, const std::string&, bool, const std::string&, int) override {}
};

class FlowWorld {
public:
    // `scene` builds the objects that must exist before the services start (the blackboard
    // populator captures the stored objects of the scene when it is created).
    explicit FlowWorld(const std::function<void(eng::World&)>& scene = nullptr) {
        // Install takes ownership of the new SDK and hands back the one it replaces, which is kept
        // for the destructor. The raw pointer is set within the same expression so tests can still
        // read the calls.
        previousSdk =
            kurlos::PublisherSdk::Install(std::unique_ptr<kurlos::PublisherSdk>(sdk = new RecordingSdk()));
        store = eng::KeyValueStore::Open(data.Path());
        db = std::make_unique<eng::AssetDatabase>(std::vector<std::filesystem::path>{KURLOS_CONTENT_DIR});
        world = std::make_unique<eng::World>();
        // Has to come before the populator is added below; stored objects created later would be
        // missed by its capture.
        if (scene) scene(*world);
        eng::SceneObject& services = world->CreateObject("[Services]");
        services.AddComponent<kurlos::BlackboardPopulator>();
        inventory = &services.AddComponent<kurlos::KurlosInventory>();
        ads = &services.AddComponent<ReadyAds>();
        analytics = &services.AddComponent<RecordingAnalytics>();
    }
    ~FlowWorld() {
        // The world goes first, so components being destroyed still find the database, the store
        // and the recording SDK. Putting the previous SDK back comes last, and the sdk pointer
        // must not be used after that.
        world.reset();
        db.reset();
        store.reset();
        kurlos::PublisherSdk::Install(std::move(previousSdk));
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world->Tick(1.0f / 60.0f);
    }
    // The fallback of -100 makes a missing key stand out from small stored values such as 0 or -1.
    int StoredInt(const char* key, int fallback = -100) const {
        return static_cast<int>(store->GetInt(key, fallback));
    }

    // Declared first and so destroyed last: the folder outlives the store opened in it.
    testing_support::TempDir data;
    std::unique_ptr<kurlos::PublisherSdk> previousSdk;
    RecordingSdk* sdk = nullptr;
    std::unique_ptr<eng::KeyValueStore> store;
    std::unique_ptr<eng::AssetDatabase> db;
    std::unique_ptr<eng::World> world;
    kurlos::KurlosInventory* inventory = nullptr;
    ReadyAds* ads = nullptr;
    RecordingAnalytics* analytics = nullptr;
};

}  // namespace flow_test
