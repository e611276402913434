/*
 * Passes advert requests and readiness queries straight to the publisher SDK, and relays the SDK's
 * rewarded-video readiness event to the base manager. The subscription made on awake is undone on
 * destroy; each shown advert leaves a trace entry when its callback runs.
 */
#include "game/services/kurlos_ads_manager.h"

#include "engine/core/trace.h"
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
    // The remembered pointer is only compared, not followed, until it proves to be the current
    // SDK; one that was replaced may no longer exist.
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
    // The location is captured by value because the callback can run after the caller's string is
    // gone. The trace goes out first, so it precedes whatever afterAdAction does, and an empty
    // action is skipped because calling it would throw.
    PublisherSdk::Instance().ShowInterstitial(location, [location, afterAdAction = std::move(afterAdAction)] {
        eng::Trace::Emit("ad", {{"kind", "interstitial"}, {"placement", location}, {"result", "closed"}});
        if (afterAdAction) afterAdAction();
    });
}

void KurlosAdsManager::ShowRewardingAd(const std::string& location, std::function<void(bool)> afterAdAction) {
    PublisherSdk::Instance().ShowRewardedVideo(location, [location, afterAdAction = std::move(afterAdAction)](bool rewarded) {
        eng::Trace::Emit("ad", {{"kind", "rewarded"}, {"placement", location}, {"result", rewarded ? "rewarded" : "not_rewarded"}});
        if (afterAdAction) afterAdAction(rewarded);
    });
}

}  // namespace kurlos
