#pragma once
// The confirm and reset buttons every styling phase slides in and out: the reset button hides off
// to the left (negative x), the confirm button off to the right, each by controlsHideDistance from
// the centre line. Callers listen to the buttons' clicks themselves.

#include "engine/core/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

class ConfirmCancelControlsSettings : public SettingsAsset<ConfirmCancelControlsSettings> {
    KURLOS_OBJECT(ConfirmCancelControlsSettings, eng::Asset)

public:
    float controlsHideDistance = 300.0f;  // canvas units
    float controlsAppearDuration = 0.3f;
    float controlsDisappearDuration = 0.3f;

    static void Describe(eng::Fields<ConfirmCancelControlsSettings>& f);
};

class ConfirmCancelControls : public SettingsAwareComponent<ConfirmCancelControlsSettings> {
    KURLOS_COMPONENT(ConfirmCancelControls, eng::Component)

public:
    eng::Ref<eng::ui::Button> resetButton;
    eng::Ref<eng::ui::Button> confirmButton;

    eng::ui::Button* ResetButton() const { return resetButton.Get(); }
    eng::ui::Button* ConfirmButton() const { return confirmButton.Get(); }

    void InstantHide(bool hideReset, bool hideConfirm);
    void InstantShow(bool showReset, bool showConfirm);
    eng::Sequence ShowSequence(bool showReset, bool showConfirm);
    eng::Sequence HideSequence(bool hideReset, bool hideConfirm);
    void Hide();

    static void Describe(eng::Fields<ConfirmCancelControls>& f);

protected:
    void Awake() override;

private:
    const ConfirmCancelControlsSettings& Values() const;
    // Slides the chosen buttons to these x positions together and waits.
    eng::Sequence SlideSequence(bool reset, bool confirm, float resetX, float confirmX, float duration);

    eng::Ref<eng::ui::RectTransform> confirmButtonRectTransform;
    eng::Ref<eng::ui::RectTransform> resetButtonRectTransform;
    float resetButtonInitialXPosition = 0.0f;
    float confirmButtonInitialXPosition = 0.0f;
};

}  // namespace kurlos
