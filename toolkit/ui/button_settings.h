#pragma once
// How the game's buttons answer a press and how they wobble (content/settings/ButtonSettings.json).

#include <glm/vec3.hpp>

#include "toolkit/core/settings_asset.h"
#include "toolkit/ui/ui_feedback.h"

namespace kurlos {

class ButtonSettings : public SettingsAsset<ButtonSettings> {
    KURLOS_OBJECT(ButtonSettings, eng::Asset)

public:
    glm::vec3 punchStrength{0.15f, 0.15f, 0.15f};
    float punchDuration = 0.15f;
    int punchVibrato = 1;
    float punchElasticity = 1.0f;
    float wobbleDuration = 1.0f;
    float wobbleScaleUp = 1.08f;
    float wobbleOnceDuration = 0.5f;
    float wobbleOnceScaleUp = 1.08f;
    float wobbleOnceScaleDown = 0.8f;
    HapticType pressHaptic = HapticType::MediumImpact;
    eng::Json pressSFX;  // a sound record; null plays nothing

    static void Describe(eng::Fields<ButtonSettings>& f);
};

}  // namespace kurlos
