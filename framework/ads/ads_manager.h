#pragma once
// The one way the game asks for adverts. The framework base only states the operations; the
// game's KurlosAdsManager answers them through the publisher SDK.

#include <functional>
#include <string>

#include "engine/core/events.h"
#include "engine/core/sequence.h"
#include "toolkit/core/singleton.h"

namespace kurlos {

class AdsManager : public SingletonComponent<AdsManager> {
    KURLOS_COMPONENT(AdsManager, eng::Component)

public:
    // Raised with the SDK's rewarded-video readiness whenever it changes.
    eng::BoolEvent OnRewardedVideoLoaded;

    // The base throws: a game that shows adverts must answer these.
    virtual bool IsInterstitialAdReady();
    virtual bool IsRewardAdReady();
    virtual void ShowInterstitialAd(const std::string& location, std::function<void()> afterAdAction);
    virtual void ShowRewardingAd(const std::string& location, std::function<void(bool)> afterAdAction);

    // Waits for an interstitial (shown or not) and resumes on the first frame after it is over.
    eng::Sequence ShowInterstitialAdSequence(std::string location, std::function<void()> afterAdAction = {});
};

}  // namespace kurlos
