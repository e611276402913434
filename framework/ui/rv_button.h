#pragma once
// A button that plays a rewarded video: it sits beside a Dugme, looks available or not as the ads
// manager reports readiness, and asks the ads manager for the video at its placement when pressed.
// Its owner (a reward screen, a locked selector button) acts on OnRvShown. A press while a request
// is open is ignored; with no video ready the player is told "AD not ready" and nothing else
// happens.

#include <string>

#include "engine/core/events.h"
#include "engine/ui/ui_image.h"
#include "toolkit/ui/dugme.h"

namespace kurlos {

class UIScreen;

class BaseRvButton : public eng::Component {
    KURLOS_COMPONENT(BaseRvButton, eng::Component)

public:
    eng::Ref<kurlos::Dugme> Dugme;  // the Dugme on this object when unset
    std::string RvLocation;         // the placement sent to the SDK and to analytics
    eng::VoidEvent WillShowAd;
    eng::BoolEvent OnSetEnabledUI;  // the readiness, each time the look is updated
    eng::BoolEvent OnRvShown;       // whether the video was watched, once it is over

    void Click();
    void ShowRv();
    void CheckRv(bool rvReady);
    bool IsShowingAd() const { return showingAd; }

    static void Describe(eng::Fields<BaseRvButton>& f);

protected:
    // Shows the button as available or not.
    virtual void SetRVEnabledUI(bool rvEnabled) = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReportImpression();

    eng::Ref<UIScreen> parentScreen;
    bool showingAd = false;
    eng::Subscription clickSubscription;
    eng::Subscription readinessSubscription;
    eng::Subscription screenShownSubscription;
};

// Tints an image grey while no video is ready.
class ColorTintRvButton final : public BaseRvButton {
    KURLOS_COMPONENT(ColorTintRvButton, BaseRvButton)

public:
    glm::vec4 NoRvColor{0.5f, 0.5f, 0.5f, 1.0f};
    eng::Ref<eng::ui::UIImage> Image;

    static void Describe(eng::Fields<ColorTintRvButton>& f);

protected:
    void SetRVEnabledUI(bool rvEnabled) override;
    void Awake() override;
    void OnDisable() override;

private:
    glm::vec4 originalImageColor{1.0f};
};

}  // namespace kurlos
