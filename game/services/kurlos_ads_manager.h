/*
 * Declares an ads manager whose only state of its own is its readiness subscription.
 */
#pragma once
// The game's ads manager: every advert request goes to the publisher SDK.

#include "framework/ads/ads_manager.h"

namespace kurlos {

class PublisherSdk;

class KurlosAdsManager final : public AdsManager {
    KURLOS_COMPONENT(KurlosAdsManager, AdsManager)

public:
    static KurlosAdsManager* CreateIfDoesntExist(bool isPersistent);

    bool IsInterstitialAdReady() override;
    bool IsRewardAdReady() override;
    void ShowInterstitialAd(const std::string& location, std::function<void()> afterAdAction) override;
    void ShowRewardingAd(const std::string& location, std::function<void(bool)> afterAdAction) override;

protected:
    void AwakeInstance() override;
    void OnInstanceDestroy() override;

private:
    // Set together with readinessToken on awake; the token has meaning only for this SDK, so the
    // two must change together.
    PublisherSdk* subscribedSdk = nullptr;
    int readinessToken = 0;
};

}  // namespace kurlos
