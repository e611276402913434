/*
 * Writes an image's fill amount, at once or through a tween, and keeps the current tween in one
 * shared handle. Both ways kill the previous tween before doing anything else, so the latest
 * request wins. The awaitable form also takes its ease from the settings and keeps a haptic
 * running until the tween ends.
 */
#include "framework/ui/progress_bar.h"

#include "toolkit/core/settings_or_default.h"
#include "toolkit/ui/ui_feedback.h"

namespace kurlos {

KURLOS_REGISTER(ProgressBarSettings)
KURLOS_REGISTER(ProgressBar)

void ProgressBarSettings::Describe(eng::Fields<ProgressBarSettings>& f) {
    f("animatedFillDuration", &ProgressBarSettings::animatedFillDuration);
    f("ease", &ProgressBarSettings::ease);
    f("animationHaptic", &ProgressBarSettings::animationHaptic);
}

void ProgressBar::Describe(eng::Fields<ProgressBar>& f) {
    DescribeSettings(f);
    f("ProgressHolder", &ProgressBar::ProgressHolder);
    f("ProgressFill", &ProgressBar::ProgressFill);
}

const ProgressBarSettings& ProgressBar::Values() const {
    return SettingsOrDefault(Settings());
}

void ProgressBar::Show() {
    if (ProgressHolder) ProgressHolder->SetActive(true);
}
void ProgressBar::Hide() {
    if (ProgressHolder) ProgressHolder->SetActive(false);
}

void ProgressBar::Fill(float fraction) {
    // A tween still running would overwrite the new amount on its next update, so it has to go
    // first.
    fillTween.Kill();
    if (ProgressFill) ProgressFill->FillAmount = fraction;
}

float ProgressBar::GetCurrentFill() const {
    return ProgressFill ? ProgressFill->FillAmount : 0.0f;
}

eng::TweenHandle ProgressBar::FillTween(float fraction, float duration) {
    fillTween.Kill();
    eng::ui::UIImage* fill = ProgressFill.Get();
    // Without an image the callers still get a handle: AnimateFillSequence chains SetEase on it
    // and awaits it.
    if (!fill) return {};
    fillTween = eng::Tweens::Fill([fill] { return fill->FillAmount; },
                                  [fill](const float& v) { fill->FillAmount = v; }, fraction, duration, fill);
    return fillTween;
}

void ProgressBar::AnimateFill(float fraction) {
    FillTween(fraction, Values().animatedFillDuration);
}

eng::Sequence ProgressBar::AnimateFillSequence(float fraction) {
    return AnimateFillSequence(fraction, Values().animatedFillDuration);
}

eng::Sequence ProgressBar::AnimateFillSequence(float fraction, float duration) {
    // Held by value across the await, so the stop call gets the same record as the start call even
    // if the settings change in between.
    const eng::Json haptic = Values().animationHaptic;
    UiFeedback::StartHaptic(haptic);
    eng::TweenHandle tween = FillTween(fraction, duration).SetEase(Values().ease);
    co_await tween;
    UiFeedback::StopHaptic(haptic);
}

}  // namespace kurlos
