#pragma once
// How the screen flash looks: fade in, stay, fade out (seconds) and its colour.

#include <glm/vec4.hpp>

#include "toolkit/core/settings_asset.h"

namespace kurlos {

class FlashEffectSettings : public SettingsAsset<FlashEffectSettings> {
    KURLOS_OBJECT(FlashEffectSettings, eng::Asset)
public:
    float inDuration = 0.2f;
    float stayDuration = 0.2f;
    float outDuration = 0.3f;
    glm::vec4 color{1.0f};

    static void Describe(eng::Fields<FlashEffectSettings>& f) {
        f("inDuration", &FlashEffectSettings::inDuration);
        f("stayDuration", &FlashEffectSettings::stayDuration);
        f("outDuration", &FlashEffectSettings::outDuration);
        f("color", &FlashEffectSettings::color);
    }
};

}  // namespace kurlos
