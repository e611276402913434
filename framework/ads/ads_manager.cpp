/*
 * Base for showing adverts: the four operations throw std::logic_error unless a subclass overrides
 * them, and the sequence wraps the virtual ShowInterstitialAd in a wait.
 */
#include "framework/ads/ads_manager.h"

#include <memory>
#include <stdexcept>

namespace kurlos {

KURLOS_REGISTER(AdsManager)

bool AdsManager::IsInterstitialAdReady() {
    throw std::logic_error("Ads method 'IsInterstitialAdReady' not implemented.");
}

bool AdsManager::IsRewardAdReady() {
    throw std::logic_error("Ads method 'IsRewardAdReady' not implemented.");
}

void AdsManager::ShowInterstitialAd(const std::string&, std::function<void()>) {
    throw std::logic_error("Ads method 'ShowInterstitialAd' not implemented.");
}

void AdsManager::ShowRewardingAd(const std::string&, std::function<void(bool)>) {
    throw std::logic_error("Ads method 'ShowRewardingAd' not implemented.");
}

// The arguments are taken by value because the coroutine outlives the call that starts it.
eng::Sequence AdsManager::ShowInterstitialAdSequence(std::string location,
                                                     std::function<void()> afterAdAction) {
    // Shared with the callback: the SDK may call back after this sequence was stopped.
    auto showing = std::make_shared<bool>(true);
    ShowInterstitialAd(location, [showing, afterAdAction = std::move(afterAdAction)] {
        *showing = false;
        // Runs inside the ad callback, before the waiting sequence resumes. If the callback comes
        // at once, the loop is never entered.
        if (afterAdAction) afterAdAction();
    });
    while (*showing) co_await eng::Wait::NextFrame();
}

}  // namespace kurlos
