/*
 * Copies effect settings onto the images of the component's own object. Enabling, disabling and
 * Apply all end in Refresh, which writes the values; the shine also advances a clock in Update and
 * turns it into a band position. Its OnEnable and Apply reset that clock, so the sweep restarts
 * with its initial delay.
 */
#include "toolkit/ui/ui_effects.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/ui_image.h"

namespace kurlos {

KURLOS_REGISTER(UIGrayscaleEffect)
KURLOS_REGISTER(UIShinyEffect)

void ShinePlayer::Describe(eng::Fields<ShinePlayer>& f) {
    f("Play", &ShinePlayer::Play);
    f("InitialPlayDelay", &ShinePlayer::InitialPlayDelay);
    f("Duration", &ShinePlayer::Duration);
    f("Loop", &ShinePlayer::Loop);
    f("LoopDelay", &ShinePlayer::LoopDelay);
    f("UpdateMode", &ShinePlayer::UpdateMode);
}

void ShinyEffectSettings::Describe(eng::Fields<ShinyEffectSettings>& f) {
    f("m_EffectFactor", &ShinyEffectSettings::m_EffectFactor);
    f("m_Width", &ShinyEffectSettings::m_Width);
    f("m_Rotation", &ShinyEffectSettings::m_Rotation);
    f("m_Softness", &ShinyEffectSettings::m_Softness);
    f("m_Brightness", &ShinyEffectSettings::m_Brightness);
    f("m_Gloss", &ShinyEffectSettings::m_Gloss);
    f("m_EffectArea", &ShinyEffectSettings::m_EffectArea);
    f("m_Player", &ShinyEffectSettings::m_Player);
}

void UIGrayscaleEffect::Apply(const GrayscaleEffectSettings& settings) {
    EffectFactor = settings.m_EffectFactor;
    // On a disabled component this keeps the effect off; OnEnable turns it on later with the
    // stored factor.
    Refresh(IsActiveAndEnabled());
}

void UIGrayscaleEffect::Refresh(bool on) {
    for (auto* image : Owner().GetComponents<eng::ui::UIImage>()) {
        image->Greyscale = on;
        image->GreyscaleAmount = EffectFactor;
    }
}

void UIShinyEffect::Apply(const ShinyEffectSettings& settings) {
    Settings = settings;
    clock = 0.0;
    Refresh(IsActiveAndEnabled());
}

void UIShinyEffect::OnEnable() {
    clock = 0.0;
    Refresh(true);
}

void UIShinyEffect::Update() {
    const ShinePlayer& player = Settings.m_Player;
    // Without a running player the authored m_EffectFactor stays, giving a still band; otherwise
    // it is overwritten each frame. A positive Duration also keeps the division and fmod below
    // defined.
    if (!player.Play || player.Duration <= 0.0f) return;
    const eng::Time& time = GetWorld().Time();
    clock += player.UpdateMode == ShineUpdateMode::Unscaled ? time.unscaledDeltaTime : time.deltaTime;
    double t = clock - player.InitialPlayDelay;
    // LoopDelay is the pause between passes: with Duration 1 and LoopDelay 1 a cycle lasts 2
    // seconds, so t = 2.5 wraps to 0.5 and the band is halfway, while 3.5 wraps to 1.5 and it
    // rests at 1.
    if (player.Loop && t >= 0.0) t = std::fmod(t, double(player.Duration + std::max(player.LoopDelay, 0.0f)));
    // Outside a pass (before the first, between loops, after the last) the band rests at the far
    // corner, out of the way.
    Settings.m_EffectFactor = t >= 0.0 && t < player.Duration ? float(t / player.Duration) : 1.0f;
    Refresh(true);
}

void UIShinyEffect::Refresh(bool on) {
    for (auto* image : Owner().GetComponents<eng::ui::UIImage>()) {
        image->Shine = on;
        image->ShinePosition = Settings.m_EffectFactor;
        image->ShineWidth = Settings.m_Width * 0.5f;
    }
}

}  // namespace kurlos
