#pragma once
// Image effects a button can carry: grey-scale (a locked or unavailable look) and a moving shine (an
// offer). Each drives the effect of the images on its own object; removing the component takes the
// effect off again.
//
// The shine's band is a diagonal of the sprite batch: EffectFactor is where the band is (0..1),
// Width its width. Rotation, Softness, Brightness, Gloss and the area are kept for authored data;
// the batch draws one fixed diagonal at full brightness.

#include <vector>

#include "engine/core/component.h"

namespace eng::ui {
class UIImage;
}

namespace kurlos {

enum class EffectArea { RectTransform, Fit, Character };
enum class ShineUpdateMode { Normal, Unscaled };

struct GrayscaleEffectSettings {
    float m_EffectFactor = 1.0f;

    static void Describe(eng::Fields<GrayscaleEffectSettings>& f) {
        f("m_EffectFactor", &GrayscaleEffectSettings::m_EffectFactor);
    }
};

// How the shine band sweeps: a pass of Duration seconds after InitialPlayDelay, again every
// LoopDelay seconds when looping.
struct ShinePlayer {
    bool Play = true;
    float InitialPlayDelay = 0.0f;
    float Duration = 1.0f;
    bool Loop = true;
    float LoopDelay = 1.0f;
    ShineUpdateMode UpdateMode = ShineUpdateMode::Normal;

    static void Describe(eng::Fields<ShinePlayer>& f);
};

struct ShinyEffectSettings {
    float m_EffectFactor = 0.5f;
    float m_Width = 0.25f;
    float m_Rotation = 135.0f;
    float m_Softness = 1.0f;
    float m_Brightness = 1.0f;
    float m_Gloss = 1.0f;
    EffectArea m_EffectArea = EffectArea::RectTransform;
    ShinePlayer m_Player;

    static void Describe(eng::Fields<ShinyEffectSettings>& f);
};

class UIGrayscaleEffect final : public eng::Component {
    KURLOS_COMPONENT(UIGrayscaleEffect, eng::Component)

public:
    float EffectFactor = 1.0f;

    void Apply(const GrayscaleEffectSettings& settings);

    static void Describe(eng::Fields<UIGrayscaleEffect>& f) {
        f("EffectFactor", &UIGrayscaleEffect::EffectFactor);
    }

protected:
    void OnEnable() override { Refresh(true); }
    void OnDisable() override { Refresh(false); }

private:
    void Refresh(bool on);
};

class UIShinyEffect final : public eng::Component {
    KURLOS_COMPONENT(UIShinyEffect, eng::Component)

public:
    ShinyEffectSettings Settings;

    void Apply(const ShinyEffectSettings& settings);

    static void Describe(eng::Fields<UIShinyEffect>& f) { f("Settings", &UIShinyEffect::Settings); }

protected:
    void OnEnable() override;
    void OnDisable() override { Refresh(false); }
    void Update() override;

private:
    void Refresh(bool on);
    double clock = 0.0;  // seconds since the player started
};

}  // namespace kurlos

KURLOS_ENUM_NAMES(kurlos::EffectArea, {"RectTransform", kurlos::EffectArea::RectTransform},
                  {"Fit", kurlos::EffectArea::Fit}, {"Character", kurlos::EffectArea::Character})
KURLOS_ENUM_NAMES(kurlos::ShineUpdateMode, {"Normal", kurlos::ShineUpdateMode::Normal},
                  {"Unscaled", kurlos::ShineUpdateMode::Unscaled})
