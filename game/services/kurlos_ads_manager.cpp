#include "game/services/kurlos_ads_manager.h"

#include "framework/ads/publisher_sdk.h"
#include "game/services/service_creation.h"
#include "toolkit/core/startup_services.h"

namespace kurlos {

KURLOS_REGISTER(KurlosAdsManager)
KURLOS_STARTUP_SERVICE(KurlosAdsManager, StartupScope::Scene, 110)

KurlosAdsManager* KurlosAdsManager::CreateIfDoesntExist(bool isPersistent) {
    return CreateGameServiceIfMissing<KurlosAdsManager, AdsManager>(isPersistent);
}

void KurlosAdsManager::AwakeInstance() {
    AdsManager::AwakeInstance();
    subscribedSdk = &PublisherSdk::Instance();
    // Through a handle: an SDK replaced while this manager lives may still hold the listener.
    eng::Ref<KurlosAdsManager> self(this);
    readinessToken = subscribedSdk->OnRewardedVideoReadyChanged.Subscribe([self](bool ready) {
        if (self) self->OnRewardedVideoLoaded(ready);
    });
}

void KurlosAdsManager::OnInstanceDestroy() {
    if (subscribedSdk && PublisherSdk::Current() == subscribedSdk)
        subscribedSdk->OnRewardedVideoReadyChanged.Unsubscribe(readinessToken);
    subscribedSdk = nullptr;
}

bool KurlosAdsManager::IsInterstitialAdReady() {
    return PublisherSdk::Instance().IsInterstitialReady();
}

bool KurlosAdsManager::IsRewardAdReady() {
    return PublisherSdk::Instance().IsRewardedVideoReady();
}

void KurlosAdsManager::ShowInterstitialAd(const std::string& location, std::function<void()> afterAdAction) {
    PublisherSdk::Instance().ShowInterstitial(location, std::move(afterAdAction));
}

void KurlosAdsManager::ShowRewardingAd(const std::string& location, std::function<void(bool)> afterAdAction) {
    PublisherSdk::Instance().ShowRewardedVideo(location, std::move(afterAdAction));
}

}  // namespace kurlos
