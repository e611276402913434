/*
 * Connects a button press to a rewarded video and reports the outcome to its owner and to
 * analytics. While enabled, the component listens for clicks, ad readiness and its screen being
 * shown; disabling drops all three subscriptions. A press sets a flag, checks readiness, requests
 * the video and clears the flag when the answer comes. The tinting kind only changes how readiness
 * looks.
 */
#include "framework/ui/rv_button.h"

#include "framework/ads/ads_manager.h"
#include "framework/analytics/analytics_manager.h"
#include "toolkit/ui/auto_dispose_message.h"
#include "toolkit/ui/ui_screen.h"

namespace kurlos {

KURLOS_REGISTER(BaseRvButton)
KURLOS_REGISTER(ColorTintRvButton)

namespace {

// No ads manager reads as no video: the button stays unavailable rather than failing.
bool RewardAdReady() {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->IsRewardAdReady();
}

}  // namespace

void BaseRvButton::Describe(eng::Fields<BaseRvButton>& f) {
    f("Dugme", &BaseRvButton::Dugme);
    f("RvLocation", &BaseRvButton::RvLocation);
}

void BaseRvButton::Awake() {
    if (!Dugme) Dugme = GetComponent<kurlos::Dugme>();
    // Found here because both OnEnable and Start read it; a derived Awake must therefore call this
    // one, as the tinting kind does.
    parentScreen = Owner().GetComponentInParent<UIScreen>();
}

void BaseRvButton::Start() {
    UIScreen* screen = parentScreen.Get();
    // Covers a button starting on a screen that is already up; later showings are reported through
    // OnShow.
    if (screen && screen->IsShown()) ReportImpression();
}

void BaseRvButton::OnEnable() {
    if (kurlos::Dugme* dugme = Dugme.Get())
        if (eng::ui::Button* button = dugme->GetButton())
            clickSubscription = {button->OnClick, [this] { Click(); }};
    if (AdsManager* ads = AdsManager::Instance())
        readinessSubscription = {ads->OnRewardedVideoLoaded, [this](bool ready) { CheckRv(ready); }};
    if (UIScreen* screen = parentScreen.Get())
        screenShownSubscription = {screen->OnShow, [this] { ReportImpression(); }};
    // The subscription only tells of later readiness events, so the current state is asked for
    // once to give the button the right look.
    CheckRv(RewardAdReady());
}

void BaseRvButton::OnDisable() {
    // A button disabled during a video accepts presses again once it is re-enabled.
    showingAd = false;
    clickSubscription.Reset();
    readinessSubscription.Reset();
    screenShownSubscription.Reset();
}

void BaseRvButton::ReportImpression() {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->ReportRVButtonImpression(RvLocation, RewardAdReady());
}

void BaseRvButton::CheckRv(bool rvReady) {
    SetRVEnabledUI(rvReady);
    OnSetEnabledUI(rvReady);
}

void BaseRvButton::Click() {
    // ShowRv doesn't test the flag itself, so code calling it directly should ask IsShowingAd
    // first.
    if (!showingAd) ShowRv();
}

void BaseRvButton::ShowRv() {
    showingAd = true;
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (!RewardAdReady()) {
        if (AutoDisposeMessage* message = AutoDisposeMessage::Instance()) message->Show("AD not ready");
        // No request was made on this path, so no callback will clear the flag.
        showingAd = false;
        if (analytics) analytics->ReportRVButtonClick(RvLocation, false);
        return;
    }
    if (analytics) analytics->ReportRVButtonClick(RvLocation, true);
    WillShowAd();
    // The SDK may answer after this button is gone.
    eng::Ref<BaseRvButton> self(this);
    AdsManager::Instance()->ShowRewardingAd(RvLocation, [self](bool success) {
        BaseRvButton* button = self.Get();
        if (!button) return;
        // Cleared before OnRvShown is raised, so a listener already sees the request as closed.
        // Listeners hear about failures too, while analytics counts only successful views.
        button->showingAd = false;
        if (success)
            if (AnalyticsManager* analytics = AnalyticsManager::Instance())
                analytics->ReportRVButtonWatched(button->RvLocation);
        button->OnRvShown(success);
    });
}

void ColorTintRvButton::Describe(eng::Fields<ColorTintRvButton>& f) {
    f("NoRvColor", &ColorTintRvButton::NoRvColor);
    f("Image", &ColorTintRvButton::Image);
}

void ColorTintRvButton::Awake() {
    // Must be read before OnEnable applies a tint through CheckRv, or the unavailable colour could
    // be remembered as the original.
    if (eng::ui::UIImage* image = Image.Get()) originalImageColor = image->Color;
    BaseRvButton::Awake();
}

void ColorTintRvButton::SetRVEnabledUI(bool rvEnabled) {
    if (eng::ui::UIImage* image = Image.Get()) image->Color = rvEnabled ? originalImageColor : NoRvColor;
}

void ColorTintRvButton::OnDisable() {
    BaseRvButton::OnDisable();
    // Restored after the base has dropped its readiness subscription; enabling again re-applies
    // the tint through CheckRv.
    if (eng::ui::UIImage* image = Image.Get()) image->Color = originalImageColor;
}

}  // namespace kurlos
