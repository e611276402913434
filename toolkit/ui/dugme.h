#pragma once
// The game's button: sits on a toolkit button and gives every press a punch of its scale, a haptic
// tick and a sound; it can wobble to draw the eye (looping, or once) and can look grey (locked) or
// shine (an offer) — never both: the newer effect replaces the older with a warning.
//
// The rest scale is the scale the button had when created; every animation ends by restoring it.
// A press during a wobble stops the wobble for the punch and starts it again from rest afterwards.

#include <glm/vec3.hpp>

#include "engine/core/tween.h"
#include "engine/ui/button.h"
#include "toolkit/core/settings_asset.h"
#include "toolkit/ui/button_settings.h"
#include "toolkit/ui/ui_effects.h"

namespace kurlos {

class Dugme : public SettingsAwareComponent<ButtonSettings> {
    KURLOS_COMPONENT(Dugme, eng::Component)

public:
    bool isGrayscale = false;
    bool isShiny = false;
    bool isWobble = false;
    bool isWobbleOnce = false;
    GrayscaleEffectSettings grayscaleSettings;
    ShinyEffectSettings shinySettings;

    // The toolkit button on this object; its own press look is switched off when found.
    eng::ui::Button* GetButton();
    glm::vec3 StartingLocalScale() const { return startingLocalScale; }

    void SetWobble(bool on);
    void SetWobbleOnce(bool on);
    void SetGrayscale(bool on);
    void SetShiny(bool on);
    UIGrayscaleEffect* GrayscaleEffect() const { return grayscaleEffect.Get(); }
    UIShinyEffect* ShinyEffect() const { return shinyEffect.Get(); }
    bool IsWobbling() const { return wobbleTween.IsActive(); }
    bool IsWobblingOnce() const { return wobbleOnceTween.IsActive(); }

    static void Describe(eng::Fields<Dugme>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const ButtonSettings& Values() const;
    void OnPress();
    void StartWobble();
    void StartWobbleOnce();
    void StopWobble();
    void StopWobbleOnce();
    void StopPunch();
    void RestoreScale();
    template <class E>
    void RemoveEffect(eng::Ref<E>& effect);

    glm::vec3 startingLocalScale{1.0f};
    eng::Ref<UIGrayscaleEffect> grayscaleEffect;
    eng::Ref<UIShinyEffect> shinyEffect;
    eng::TweenHandle wobbleTween;
    eng::TweenHandle wobbleOnceTween;
    eng::TweenHandle punchTween;
    eng::Ref<eng::ui::Button> button;
    int clickToken = 0;
};

}  // namespace kurlos
