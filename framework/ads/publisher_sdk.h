#pragma once
// The publisher's SDK as the game sees it: start-up, banner, interstitials, rewarded videos with
// their readiness, and analytics. The real SDK is a closed mobile library; the desktop build
// installs SimulatedPublisherSdk. Callbacks arrive on the main thread.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/events.h"

namespace kurlos {

// One named value of an analytics dictionary. monostate is "no value" (a mission id before the
// first level has started).
using SdkValue = std::variant<std::monostate, bool, int, std::string>;
// Named values in the order the game gives them.
using SdkParams = std::vector<std::pair<std::string, SdkValue>>;

class PublisherSdk {
public:
    // The SDK's analytics target for Firebase, the one the game's events go to.
    static constexpr int FirebaseTarget = 4;

    virtual ~PublisherSdk() = default;

    // The SDK in use. When none was installed, a simulated one is made on first use from
    // PublisherSdkSettings, logging into the settings store's data folder (when a store is open).
    static PublisherSdk& Instance();
    // The SDK in use, without making one; null before the first Instance() or Install().
    static PublisherSdk* Current();
    // Replaces the SDK in use; the previous one is returned so a test can put it back.
    static std::unique_ptr<PublisherSdk> Install(std::unique_ptr<PublisherSdk> sdk);

    virtual void Init() = 0;
    virtual void ShowBanner() = 0;

    virtual bool IsInterstitialReady() = 0;
    // `done` is called once, when the interstitial is over or was not shown.
    virtual void ShowInterstitial(const std::string& placement, std::function<void()> done) = 0;

    virtual bool IsRewardedVideoReady() = 0;
    // `done` is called once, after the video, with true when the reward was earned.
    virtual void ShowRewardedVideo(const std::string& placement, std::function<void(bool rewarded)> done) = 0;
    // Raised with the new readiness whenever rewarded-video readiness changes.
    eng::BoolEvent OnRewardedVideoReadyChanged;

    virtual void LogEvent(const std::string& name, const SdkParams& params, int target) = 0;
    virtual void MissionStarted(int missionId, const SdkParams& params) = 0;
    virtual void MissionComplete(const SdkParams& params) = 0;
};

}  // namespace kurlos
