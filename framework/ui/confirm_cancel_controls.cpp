/*
 * Slides a reset and a confirm button between their authored x positions and hidden ones on
 * opposite sides. Awake() records the authored positions and then hides both buttons, so they
 * start out of view until a show is asked for. The instant methods write x directly, while the
 * show and hide sequences share SlideSequence() and differ only in targets and duration. A missing
 * button leaves its transform empty and is skipped throughout.
 */
#include "framework/ui/confirm_cancel_controls.h"

#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(ConfirmCancelControlsSettings)
KURLOS_REGISTER(ConfirmCancelControls)

void ConfirmCancelControlsSettings::Describe(eng::Fields<ConfirmCancelControlsSettings>& f) {
    f("controlsHideDistance", &ConfirmCancelControlsSettings::controlsHideDistance);
    f("controlsAppearDuration", &ConfirmCancelControlsSettings::controlsAppearDuration);
    f("controlsDisappearDuration", &ConfirmCancelControlsSettings::controlsDisappearDuration);
}

void ConfirmCancelControls::Describe(eng::Fields<ConfirmCancelControls>& f) {
    DescribeSettings(f);
    f("resetButton", &ConfirmCancelControls::resetButton);
    f("confirmButton", &ConfirmCancelControls::confirmButton);
}

const ConfirmCancelControlsSettings& ConfirmCancelControls::Values() const {
    return SettingsOrDefault(Settings());
}

void ConfirmCancelControls::Awake() {
    if (resetButton) resetButtonRectTransform = resetButton->GetComponent<eng::ui::RectTransform>();
    if (confirmButton) confirmButtonRectTransform = confirmButton->GetComponent<eng::ui::RectTransform>();
    // The authored x has to be read before InstantHide() below overwrites it; otherwise showing
    // would bring the button back to its hidden place.
    if (resetButtonRectTransform) resetButtonInitialXPosition = resetButtonRectTransform->AnchoredPosition.x;
    if (confirmButtonRectTransform)
        confirmButtonInitialXPosition = confirmButtonRectTransform->AnchoredPosition.x;
    InstantHide(true, true);
}

void ConfirmCancelControls::InstantHide(bool hideReset, bool hideConfirm) {
    const float distance = Values().controlsHideDistance;
    // At the default distance of 300, reset goes to x = -300 and confirm to x = 300, whatever
    // their authored positions were.
    if (hideReset && resetButtonRectTransform) resetButtonRectTransform->AnchoredPosition.x = -distance;
    if (hideConfirm && confirmButtonRectTransform) confirmButtonRectTransform->AnchoredPosition.x = distance;
}

void ConfirmCancelControls::InstantShow(bool showReset, bool showConfirm) {
    if (showReset && resetButtonRectTransform)
        resetButtonRectTransform->AnchoredPosition.x = resetButtonInitialXPosition;
    if (showConfirm && confirmButtonRectTransform)
        confirmButtonRectTransform->AnchoredPosition.x = confirmButtonInitialXPosition;
}

// A button whose flag is false stays where it is; its target x is passed along but not used.
eng::Sequence ConfirmCancelControls::ShowSequence(bool showReset, bool showConfirm) {
    return SlideSequence(showReset, showConfirm, resetButtonInitialXPosition, confirmButtonInitialXPosition,
                         Values().controlsAppearDuration);
}

eng::Sequence ConfirmCancelControls::HideSequence(bool hideReset, bool hideConfirm) {
    const float distance = Values().controlsHideDistance;
    return SlideSequence(hideReset, hideConfirm, -distance, distance, Values().controlsDisappearDuration);
}

// For callers that do not wait: the sequence runs on this component and its handle is not kept.
void ConfirmCancelControls::Hide() {
    StartSequence(HideSequence(true, true));
}

eng::Sequence ConfirmCancelControls::SlideSequence(bool reset, bool confirm, float resetX, float confirmX,
                                                   float duration) {
    // The getter reads the button's current x, so a slide sets out from wherever the button
    // stands, not from a fixed shown or hidden position.
    auto slide = [duration](eng::ui::RectTransform* rect, float x) {
        return eng::Tweens::Float([rect] { return rect->AnchoredPosition.x; },
                                  [rect](const float& v) { rect->AnchoredPosition.x = v; }, x, duration,
                                  rect);
    };
    eng::TweenHandle resetTween, confirmTween;
    // Both tweens are created before the first wait, so they run side by side. Awaiting them in
    // turn takes one duration, 0.3 s by default, not two.
    if (reset && resetButtonRectTransform) resetTween = slide(resetButtonRectTransform.Get(), resetX);
    if (confirm && confirmButtonRectTransform)
        confirmTween = slide(confirmButtonRectTransform.Get(), confirmX);
    co_await resetTween;
    co_await confirmTween;
}

}  // namespace kurlos
