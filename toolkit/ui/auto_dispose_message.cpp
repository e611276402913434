/*
 * Shows one message at a time by restarting two tweens, one moving the rectangle and one fading
 * the canvas group. AwakeInstance must run first: it resolves the references, makes the canvas
 * group if needed and records the resting position every message starts from. The canvas is off
 * from Start until a message is shown.
 */
#include "toolkit/ui/auto_dispose_message.h"

#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(AutoDisposeMessageSettings)
KURLOS_REGISTER(AutoDisposeMessage)

void AutoDisposeMessageSettings::Describe(eng::Fields<AutoDisposeMessageSettings>& f) {
    f("moveDuration", &AutoDisposeMessageSettings::moveDuration);
    f("fadeDuration", &AutoDisposeMessageSettings::fadeDuration);
    f("posYShift", &AutoDisposeMessageSettings::posYShift);
    f("sortingOrder", &AutoDisposeMessageSettings::sortingOrder);
}

void AutoDisposeMessage::Describe(eng::Fields<AutoDisposeMessage>& f) {
    f("messageText", &AutoDisposeMessage::messageText);
    f("canvas", &AutoDisposeMessage::canvas);
    f("canvasGroup", &AutoDisposeMessage::canvasGroup);
    f("settings", &AutoDisposeMessage::settings);
}

const AutoDisposeMessageSettings& AutoDisposeMessage::Values() const {
    // The message's own settings win over the global ones.
    return settings ? *settings : SettingsOrDefault(AutoDisposeMessageSettings::GlobalInstance());
}

void AutoDisposeMessage::AwakeInstance() {
    SingletonComponent::AwakeInstance();
    if (!canvas) canvas = GetComponent<eng::ui::Canvas>();
    if (!canvasGroup) {
        canvasGroup = GetComponent<eng::ui::CanvasGroup>();
        if (!canvasGroup) canvasGroup = &Owner().AddComponent<eng::ui::CanvasGroup>();
    }
    // Faded out, the message is still there: it must never swallow a touch meant for what is under it.
    canvasGroup->BlocksRaycasts = false;
    canvasGroup->Interactable = false;
    if (canvas) {
        // Sorting is overridden so that the order from the settings applies to this canvas itself.
        canvas->SetOverrideSorting(true);
        canvas->SetSortOrder(Values().sortingOrder);
    }
    rectTransform = GetComponent<eng::ui::RectTransform>();
    // Recorded once, before a message has moved the rectangle; Show returns to this point each
    // time.
    if (rectTransform) initialPosition = rectTransform->AnchoredPosition;
}

void AutoDisposeMessage::Start() {
    if (canvas) canvas->SetEnabled(false);
}

void AutoDisposeMessage::Show(const std::string& message) {
    if (canvas) canvas->SetEnabled(true);
    if (messageText) messageText->Text = message;
    // Both old tweens must go before the position and alpha are reset, or a message still in
    // flight would keep writing its own values over the new one.
    moveTween.Kill();
    fadeTween.Kill();
    const AutoDisposeMessageSettings& s = Values();
    eng::ui::RectTransform* rect = rectTransform.Get();
    if (rect) {
        // Starting from the recorded place keeps quick repeats from drifting further up with each
        // call.
        rect->AnchoredPosition = initialPosition;
        // Up is negative y here: with the default shift of 100, a message resting at y 40 ends at
        // y -60. The rectangle is also passed as the tween's target.
        moveTween =
            eng::Tweens::To<glm::vec2>([rect] { return rect->AnchoredPosition; },
                                       [rect](const glm::vec2& p) { rect->AnchoredPosition = p; },
                                       initialPosition - glm::vec2(0.0f, s.posYShift), s.moveDuration, rect);
    }
    eng::ui::CanvasGroup* group = canvasGroup.Get();
    // Used without a check because AwakeInstance has found or added the group.
    group->Alpha = 1.0f;
    fadeTween =
        eng::Tweens::Float([group] { return group->Alpha; }, [group](const float& a) { group->Alpha = a; },
                           0.0f, s.fadeDuration, group);
}

}  // namespace kurlos
