#pragma once
// The bonus choice: two large buttons (makeup, jewellery) that float gently under a banner, and a
// skip button that comes late. The banner comes first, then the makeup button, then the
// jewellery one; only when both have landed can they be pressed, and the skip button only
// `skipButtonDelay` after that.

#include <memory>

#include "engine/core/tween.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "framework/transitions/flash_effect_settings.h"
#include "framework/ui/phase_screen.h"
#include "toolkit/core/settings_asset.h"
#include "toolkit/ui/ui_feedback.h"

namespace kurlos {

// Every value is authored: the timings, sounds and haptics follow the screen's art.
class RVChoiceScreenSettings : public SettingsAsset<RVChoiceScreenSettings> {
    KURLOS_OBJECT(RVChoiceScreenSettings, eng::Asset)
public:
    float buttonsAnimationDuration = 0.0f;
    float skipButtonDelay = 0.0f;
    float choiceButtonsDelay = 0.0f;
    HapticType showChoiceButtonsHaptic = HapticType::LightImpact;
    HapticType choiceSelectionHaptic = HapticType::MediumImpact;
    eng::Json topTextAppearSound;  // sound records; null: none
    eng::Json makeupButtonAppearSound;
    eng::Json jewelleryButtonAppearSound;
    eng::Json makeupButtonSelectionSound;
    eng::Json jewelleryButtonSelectionSound;
    std::shared_ptr<FlashEffectSettings> flashEffectSettings;  // the flash's own when unset

    static void Describe(eng::Fields<RVChoiceScreenSettings>& f);
};

class RVChoiceScreen : public PhaseScreen {
    KURLOS_COMPONENT(RVChoiceScreen, PhaseScreen)
public:
    // How far the choice groups float each way, in canvas units.
    static constexpr float kFloatDistance = 10.0f;
    static constexpr float kFloatDuration = 1.0f;

    eng::Ref<eng::ui::Button> MakeupButton;
    eng::Ref<eng::ui::Button> JewelleryButton;
    eng::Ref<eng::ui::Button> SkipButton;
    eng::Ref<eng::ui::CanvasGroup> MakeupCanvasGroup;
    eng::Ref<eng::ParticleSystem> MakeupParticles;
    eng::Ref<eng::ParticleSystem> MakeupFrameParticles;
    eng::Ref<eng::ParticleSystem> JewelleryParticles;
    eng::Ref<eng::ParticleSystem> JewelleryFrameParticles;
    eng::Ref<eng::ui::CanvasGroup> JewelleryCanvasGroup;
    eng::Ref<eng::ui::CanvasGroup> SkipCanvasGroup;
    eng::Ref<eng::ui::CanvasGroup> BackgroundCanvasGroup;
    eng::Ref<eng::ui::CanvasGroup> Banner;
    eng::Ref<eng::ui::CanvasGroup> Rays;
    eng::Ref<eng::ParticleSystem> ParticleSparclesBurst;
    eng::Ref<eng::ParticleSystem> ParticleSparcles;

    // Everything back to its hidden start: transparent, half size, no button pressable.
    void Restart();
    // Starts the show sequence, to try the screen out.
    void Test();

    static const RVChoiceScreenSettings& Values();
    static void Describe(eng::Fields<RVChoiceScreen>& f);

protected:
    void Awake() override;
    void OnDestroy() override;
    eng::Sequence Show() override;
    eng::Sequence Hide() override;

private:
    void AppendTopText(eng::TweenSequence& seq);
    void AppendFloating(eng::TweenSequence& seq);
    eng::Sequence ChoiceButtonsDelaySequence();
    void StartButtonPart();
    eng::Sequence SkipDelaySequence();
    void SetInteractable(bool makeup, bool jewellery, bool skip);
    void KillTweens();

    glm::vec3 makeupRest{0.0f};
    glm::vec3 jewelleryRest{0.0f};
    eng::TweenHandle showTween;
    eng::TweenHandle floatTween;
    eng::TweenHandle buttonsTween;
    eng::TweenHandle skipTween;
    eng::SequenceHandle delays;
};

}  // namespace kurlos
