#pragma once
// The desktop build's stand-in for the publisher SDK. It answers rewarded-video readiness by a
// setting (always, never, or a seeded random draw renewed after every video) and appends one JSON
// object per request to "publisher-sdk.jsonl" in the data folder, so a run can be checked
// afterwards:
//   {"call":"init"}   {"call":"showBanner"}   {"call":"showInterstitial","placement":"..."}
//   {"call":"showRewardedVideo","placement":"...","rewarded":true}
//   {"call":"logEvent","name":"miniLevelStarted","params":{...},"target":4}
//   {"call":"missionStarted","missionId":1,"params":{...}}   {"call":"missionComplete","params":{...}}
// Readiness questions are not requests and are not written.

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/asset.h"
#include "engine/platform/files.h"
#include "framework/ads/publisher_sdk.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {
enum class RvReadiness { Always, Never, Random };
}  // namespace kurlos

KURLOS_ENUM_NAMES(kurlos::RvReadiness, {"always", kurlos::RvReadiness::Always},
                  {"never", kurlos::RvReadiness::Never}, {"random", kurlos::RvReadiness::Random})

namespace kurlos {

// "always" | "never" | "random"; nullopt for anything else.
std::optional<RvReadiness> ParseRvReadiness(std::string_view text);

// The simulated SDK's defaults; the command line may override them.
class PublisherSdkSettings : public SettingsAsset<PublisherSdkSettings> {
    KURLOS_OBJECT(PublisherSdkSettings, SettingsAsset<PublisherSdkSettings>)

public:
    RvReadiness RewardedVideoReady = RvReadiness::Random;
    // Chance of a video being ready after each draw, for the random mode.
    float RandomReadyChance = 0.5f;
    std::uint32_t Seed = 1;

    static void Describe(eng::Fields<PublisherSdkSettings>& f) {
        f("RewardedVideoReady", &PublisherSdkSettings::RewardedVideoReady);
        f("RandomReadyChance", &PublisherSdkSettings::RandomReadyChance);
        f("Seed", &PublisherSdkSettings::Seed);
    }
};

class SimulatedPublisherSdk final : public PublisherSdk {
public:
    struct Options {
        RvReadiness readiness = RvReadiness::Random;
        float randomReadyChance = 0.5f;
        std::uint32_t seed = 1;
    };

    // What shows an advert and tells when it is closed (the overlay, later). Called with the kind
    // ("interstitial" or "rewardedVideo"), the placement, and the close callback, which takes
    // whether a video was watched to the end. By default the advert closes, watched, on the next
    // frame (the next drain of the main-thread queue; at once when there is none).
    using Presenter = std::function<void(std::string_view kind, const std::string& placement,
                                         std::function<void(bool watched)> close)>;

    // `logFolder` is the data folder; without one nothing is written.
    SimulatedPublisherSdk(Options options, std::optional<eng::Files> logFolder);
    ~SimulatedPublisherSdk() override;

    static constexpr const char* LogFileName = "publisher-sdk.jsonl";

    // From the settings asset (defaults when it is missing), with the command line's overrides.
    static Options OptionsFromSettings(std::optional<RvReadiness> readinessOverride = std::nullopt,
                                       std::optional<std::uint32_t> seedOverride = std::nullopt);

    void SetPresenter(Presenter value) { presenter = std::move(value); }

    void Init() override;
    void ShowBanner() override;
    bool IsInterstitialReady() override { return true; }
    void ShowInterstitial(const std::string& placement, std::function<void()> done) override;
    bool IsRewardedVideoReady() override { return rvReady; }
    void ShowRewardedVideo(const std::string& placement, std::function<void(bool rewarded)> done) override;
    void LogEvent(const std::string& name, const SdkParams& params, int target) override;
    void MissionStarted(int missionId, const SdkParams& params) override;
    void MissionComplete(const SdkParams& params) override;

private:
    void Write(const nlohmann::ordered_json& line);
    // A new readiness for the next video; raises the change event when it differs.
    void DrawReadiness();
    void Present(std::string_view kind, const std::string& placement, std::function<void(bool)> close);

    Options options;
    std::mt19937 random;
    bool rvReady = false;
    bool showingVideo = false;
    Presenter presenter;
    std::optional<std::ofstream> log;
    // Watched by callbacks still queued when this SDK is replaced.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace kurlos
