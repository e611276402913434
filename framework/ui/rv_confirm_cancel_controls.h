#pragma once
// The confirm/reset pair whose confirm slot can hold a rewarded-video button instead: the video
// button sits where the confirm button is and slides with it. Which of the two the slot shows is
// the phase's call (ShowRV / ShowConfirm); the phase binds the video button itself.

#include "engine/core/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/confirm_cancel_controls.h"

namespace kurlos {

class RVConfirmCancelControls : public SettingsAwareComponent<ConfirmCancelControlsSettings> {
    KURLOS_COMPONENT(RVConfirmCancelControls, eng::Component)

public:
    eng::Ref<eng::ui::Button> ResetButton;
    eng::Ref<eng::ui::Button> ConfirmButton;
    eng::Ref<eng::ui::Button> RVButton;

    void InstantHide(bool hideReset, bool hideConfirm);
    void InstantShow(bool showReset, bool showConfirm);
    eng::Sequence ShowSequence(bool showReset, bool showConfirm);
    eng::Sequence HideSequence(bool hideReset, bool hideConfirm);
    void Hide();
    void ShowRV();
    void ShowConfirm();

    bool ShowsRV() const;

    static void Describe(eng::Fields<RVConfirmCancelControls>& f);

protected:
    void Awake() override;

private:
    const ConfirmCancelControlsSettings& Values() const;
    void PlaceReset(float x);
    void PlaceConfirmSlot(float x);
    eng::Sequence SlideSequence(bool reset, bool confirm, float resetX, float confirmX);

    eng::Ref<eng::ui::RectTransform> confirmButtonRectTransform;
    eng::Ref<eng::ui::RectTransform> resetButtonRectTransform;
    eng::Ref<eng::ui::RectTransform> rvButtonRectTransform;
    float resetButtonInitialXPosition = 0.0f;
    float confirmButtonInitialXPosition = 0.0f;
};

}  // namespace kurlos
