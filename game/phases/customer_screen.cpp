/*
 * Drives the widgets the customer phase talks to: the day's progress, three buttons and the chat
 * bubble. What the bubble holds and whether it is active are set by the caller, while Show and
 * Hide handle its fade and scale, with Hide leaving the values the next pop starts from. Day
 * progress goes through the delayed sequence or the direct update, and both finish with the same
 * label. Widgets are tested before use, so a screen with some of them unset still works.
 */
#include "game/phases/customer_screen.h"

#include "framework/levels/phase_services.h"
#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(CustomerScreenSettings)
KURLOS_REGISTER(CustomerScreen)

void CustomerScreenSettings::Describe(eng::Fields<CustomerScreenSettings>& f) {
    f("dayProgressDelay", &CustomerScreenSettings::dayProgressDelay);
    f("levelStart", &CustomerScreenSettings::levelStart);
    f("swooshSound", &CustomerScreenSettings::swooshSound);
    f("chatBubbleSound", &CustomerScreenSettings::chatBubbleSound);
    f("chatBubbleAnimationDuration", &CustomerScreenSettings::chatBubbleAnimationDuration);
}

void CustomerScreen::Describe(eng::Fields<CustomerScreen>& f) {
    f("DayText", &CustomerScreen::DayText);
    f("DayProgressUI", &CustomerScreen::DayProgressUI);
    f("TapToStartButton", &CustomerScreen::TapToStartButton);
    f("ShopButton", &CustomerScreen::ShopButton);
    f("AlbumButton", &CustomerScreen::AlbumButton);
    f("ChatBubbleCanvasGroup", &CustomerScreen::ChatBubbleCanvasGroup);
    f("ChatBubble", &CustomerScreen::ChatBubble);
    f("RequestImage", &CustomerScreen::RequestImage);
    f("ChatBubbleText", &CustomerScreen::ChatBubbleText);
    f("AngryParticlesRevenge", &CustomerScreen::AngryParticlesRevenge);
}

std::string CustomerScreen::DayLabel(int displayableDay, bool isRevengeLevel) {
    // Day 3 gives "DAY 3"; in a revenge level the number is ignored.
    return isRevengeLevel ? std::string("REVENGE DAY") : "DAY " + std::to_string(displayableDay);
}

eng::Sequence CustomerScreen::Show() {
    co_await UIScreen::Show();
    co_await eng::Wait::Seconds(1.0f);
    eng::TweenHandle bubble = AnimateChatBubble();
    // Show is finished only once the bubble has settled.
    co_await bubble;
}

eng::Sequence CustomerScreen::Hide() {
    // The tween is killed first, or it would go on writing over the alpha and scale set next.
    bubbleTween.Kill(false);
    if (ChatBubbleCanvasGroup) ChatBubbleCanvasGroup->Alpha = 0.0f;
    // Together with alpha 0 this is the start of the next pop: AnimateChatBubble gives only end
    // values and begins from what it finds.
    if (ChatBubble) ChatBubble->SetLocalScale(glm::vec3(0.5f));
    co_return;
}

eng::TweenHandle CustomerScreen::AnimateChatBubble() {
    const CustomerScreenSettings& s = SettingsOrDefault(CustomerScreenSettings::GlobalInstance());
    PhaseServices::PlaySound(s.chatBubbleSound);
    // Each of the two steps takes this long: with the default 0.5 that is 0.35 seconds, so the
    // whole pop lasts 0.7 seconds, longer than the setting itself.
    const float d = s.chatBubbleAnimationDuration * 0.7f;
    // A pop still under way is stopped before the new sequence takes over the handle.
    bubbleTween.Kill(false);
    auto seq = eng::Tweens::NewSequence(&bubbleTween, this);
    // Without a canvas group, an interval of the same length stands in for the fade, so the Join
    // below still has a step to run beside.
    if (eng::ui::CanvasGroup* group = ChatBubbleCanvasGroup.Get())
        seq->Append(eng::Tweens::Float([group] { return group->Alpha; },
                                       [group](const float& a) { group->Alpha = a; }, 1.0f, d, group));
    else
        seq->AppendInterval(d);
    if (ChatBubble) {
        // The bubble grows past its size while it fades in, then settles back to 1.
        seq->Join(eng::Tweens::Scale(*ChatBubble, glm::vec3(1.2f), d));
        seq->Append(eng::Tweens::Scale(*ChatBubble, glm::vec3(1.0f), d));
    }
    return bubbleTween;
}

void CustomerScreen::SetButtons(bool interactable) {
    for (eng::ui::Button* button : {TapToStartButton.Get(), ShopButton.Get(), AlbumButton.Get()})
        if (button) button->Interactable = interactable;
}

eng::Sequence CustomerScreen::UpdateDayProgressSequence(int currentLevelInDay, int currentDay, int levelCount,
                                                        int displayableDay, bool isRevengeLevel) {
    // For example, a first call with level index 2 sets the bar at once, a later one with 3
    // animates, and one with 0 never does.
    const bool animate = !firstTimeUpdatingDayProgress && currentLevelInDay > 0;
    // Cleared before any wait, so a call made during the delay already counts as a later one.
    firstTimeUpdatingDayProgress = false;
    if (animate) {
        const CustomerScreenSettings& s = SettingsOrDefault(CustomerScreenSettings::GlobalInstance());
        co_await eng::Wait::Seconds(s.dayProgressDelay);
        if (DayProgressUI)
            co_await DayProgressUI->UpdateUIStateSequence(currentLevelInDay, currentDay, levelCount, true);
    } else if (DayProgressUI) {
        DayProgressUI->UpdateUIState(currentLevelInDay, currentDay, levelCount, false);
    }
    // When animating, the label changes only after the bar is done, so the old text stays up until
    // then.
    if (DayText) DayText->Text = DayLabel(displayableDay, isRevengeLevel);
}

void CustomerScreen::UpdateDayProgress(int currentLevelInDay, int currentDay, int levelCount,
                                       int displayableDay, bool isRevengeLevel) {
    // Leaves firstTimeUpdatingDayProgress alone, so the first sequence call still sets the bar at
    // once even after this.
    if (DayProgressUI) DayProgressUI->UpdateUIState(currentLevelInDay, currentDay, levelCount, false);
    if (DayText) DayText->Text = DayLabel(displayableDay, isRevengeLevel);
}

void CustomerScreen::SetupChatBubble(bool hasRequest) {
    // Shows one of the two and hides the other: the picture for a request, the text without one.
    if (RequestImage) RequestImage->Owner().SetActive(hasRequest);
    if (ChatBubbleText) ChatBubbleText->Owner().SetActive(!hasRequest);
}

void CustomerScreen::SetRequestImage(const std::string& iconAddress) {
    if (RequestImage) RequestImage->Sprite = iconAddress;
}

void CustomerScreen::ShowChatBubble(bool show) {
    // Only switches the object on or off; its alpha and scale stay with Show and Hide, so an
    // inactive bubble can be animated unseen.
    if (ChatBubble) ChatBubble->SetActive(show);
}

void CustomerScreen::SetRevengeCTAText(const std::string& text) {
    if (ChatBubbleText) ChatBubbleText->Text = text;
}

}  // namespace kurlos
