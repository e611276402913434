/*
 * Slides a reset button and a confirm slot sideways between the positions they were laid out at
 * and places off to the left and right. Awake records those resting positions and then hides both,
 * so later calls have somewhere to return to. Instant moves and tweens alike write through
 * PlaceReset and PlaceConfirmSlot, which is what keeps the video button on top of the confirm
 * button during a slide. Which of the two buttons the slot shows is a separate matter of active
 * flags, so it can be switched whether the slot is in or out.
 */
#include "framework/ui/rv_confirm_cancel_controls.h"

#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(RVConfirmCancelControls)

void RVConfirmCancelControls::Describe(eng::Fields<RVConfirmCancelControls>& f) {
    DescribeSettings(f);
    f("ResetButton", &RVConfirmCancelControls::ResetButton);
    f("ConfirmButton", &RVConfirmCancelControls::ConfirmButton);
    f("RVButton", &RVConfirmCancelControls::RVButton);
}

const ConfirmCancelControlsSettings& RVConfirmCancelControls::Values() const {
    return SettingsOrDefault(Settings());
}

void RVConfirmCancelControls::Awake() {
    auto rect = [](const eng::Ref<eng::ui::Button>& button) {
        return button ? button->GetComponent<eng::ui::RectTransform>() : nullptr;
    };
    resetButtonRectTransform = rect(ResetButton);
    confirmButtonRectTransform = rect(ConfirmButton);
    rvButtonRectTransform = rect(RVButton);
    // The resting positions must be read before InstantHide below overwrites them. A button that
    // is not assigned leaves its rect null and its resting position at 0, and the placing
    // functions then skip it.
    if (resetButtonRectTransform) resetButtonInitialXPosition = resetButtonRectTransform->AnchoredPosition.x;
    if (confirmButtonRectTransform)
        confirmButtonInitialXPosition = confirmButtonRectTransform->AnchoredPosition.x;
    InstantHide(true, true);
}

void RVConfirmCancelControls::PlaceReset(float x) {
    if (resetButtonRectTransform) resetButtonRectTransform->AnchoredPosition.x = x;
}

void RVConfirmCancelControls::PlaceConfirmSlot(float x) {
    if (confirmButtonRectTransform) confirmButtonRectTransform->AnchoredPosition.x = x;
    // The video button stands wherever the confirm button stands.
    if (rvButtonRectTransform)
        rvButtonRectTransform->AnchoredPosition =
            confirmButtonRectTransform ? confirmButtonRectTransform->AnchoredPosition
                                       : glm::vec2(x, rvButtonRectTransform->AnchoredPosition.y);
}

// The distance is an absolute anchored x, not an offset from the resting position: with a distance
// of 300, reset goes to -300 and the confirm slot to 300.
void RVConfirmCancelControls::InstantHide(bool hideReset, bool hideConfirm) {
    const float distance = Values().controlsHideDistance;
    if (hideReset) PlaceReset(-distance);
    if (hideConfirm) PlaceConfirmSlot(distance);
}

void RVConfirmCancelControls::InstantShow(bool showReset, bool showConfirm) {
    if (showReset) PlaceReset(resetButtonInitialXPosition);
    if (showConfirm) PlaceConfirmSlot(confirmButtonInitialXPosition);
}

eng::Sequence RVConfirmCancelControls::ShowSequence(bool showReset, bool showConfirm) {
    return SlideSequence(showReset, showConfirm, resetButtonInitialXPosition, confirmButtonInitialXPosition);
}

eng::Sequence RVConfirmCancelControls::HideSequence(bool hideReset, bool hideConfirm) {
    const float distance = Values().controlsHideDistance;
    return SlideSequence(hideReset, hideConfirm, -distance, distance);
}

// Starts the slide and returns without waiting for it; callers that must wait use HideSequence.
void RVConfirmCancelControls::Hide() {
    StartSequence(HideSequence(true, true));
}

eng::Sequence RVConfirmCancelControls::SlideSequence(bool reset, bool confirm, float resetX, float confirmX) {
    // Both ways take the hide duration: the video-capable pair slides in as it slides out.
    const float duration = Values().controlsDisappearDuration;
    // Both tweens are created before either is awaited, so the buttons move together instead of
    // one after the other. A side that is not asked for keeps its empty handle.
    eng::TweenHandle resetTween, confirmTween;
    if (reset && resetButtonRectTransform)
        resetTween = eng::Tweens::Float([this] { return resetButtonRectTransform->AnchoredPosition.x; },
                                        [this](const float& x) { PlaceReset(x); }, resetX, duration,
                                        resetButtonRectTransform.Get());
    if (confirm && confirmButtonRectTransform)
        confirmTween = eng::Tweens::Float([this] { return confirmButtonRectTransform->AnchoredPosition.x; },
                                          [this](const float& x) { PlaceConfirmSlot(x); }, confirmX, duration,
                                          confirmButtonRectTransform.Get());
    co_await resetTween;
    co_await confirmTween;
}

void RVConfirmCancelControls::ShowRV() {
    if (RVButton) RVButton->Owner().SetActive(true);
    if (ConfirmButton) ConfirmButton->Owner().SetActive(false);
}

void RVConfirmCancelControls::ShowConfirm() {
    if (ConfirmButton) ConfirmButton->Owner().SetActive(true);
    if (RVButton) RVButton->Owner().SetActive(false);
}

// The active flags are the only record of the choice. While both buttons are active, as they may
// be before the first ShowRV or ShowConfirm, the answer is false.
bool RVConfirmCancelControls::ShowsRV() const {
    return RVButton && RVButton->Owner().ActiveSelf() &&
           !(ConfirmButton && ConfirmButton->Owner().ActiveSelf());
}

}  // namespace kurlos
