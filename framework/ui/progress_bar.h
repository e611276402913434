#pragma once
// A fill bar (0 to 1): set at once, or animated over a duration with a haptic pulse running
// meanwhile.

#include "engine/core/tween.h"
#include "engine/ui/ui_image.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

class ProgressBarSettings : public SettingsAsset<ProgressBarSettings> {
    KURLOS_OBJECT(ProgressBarSettings, eng::Asset)

public:
    float animatedFillDuration = 0.5f;
    eng::Ease ease = eng::Ease::Linear;
    eng::Json animationHaptic;  // a continuous haptic record; null: none

    static void Describe(eng::Fields<ProgressBarSettings>& f);
};

class ProgressBar : public SettingsAwareComponent<ProgressBarSettings> {
    KURLOS_COMPONENT(ProgressBar, eng::Component)

public:
    eng::Ref<eng::SceneObject> ProgressHolder;
    eng::Ref<eng::ui::UIImage> ProgressFill;

    void Show();
    void Hide();
    void ResetProgress() { Fill(0.0f); }
    void Fill(float fraction);
    float GetCurrentFill() const;
    // Without waiting, with the tweening library's default ease.
    void AnimateFill(float fraction);
    eng::Sequence AnimateFillSequence(float fraction);
    eng::Sequence AnimateFillSequence(float fraction, float duration);

    static void Describe(eng::Fields<ProgressBar>& f);

protected:
    void Awake() override { Fill(0.0f); }

private:
    const ProgressBarSettings& Values() const;
    eng::TweenHandle FillTween(float fraction, float duration);
    eng::TweenHandle fillTween;
};

}  // namespace kurlos
