#pragma once
// How fast a selector strip slides up into view and back down.

#include "engine/core/tween.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

class SelectorSettings : public SettingsAsset<SelectorSettings> {
    KURLOS_OBJECT(SelectorSettings, eng::Asset)

public:
    float appearDuration = 0.25f;
    float disappearDuration = 0.25f;
    eng::Ease appearEase = eng::Ease::InQuad;

    static void Describe(eng::Fields<SelectorSettings>& f) {
        f("appearDuration", &SelectorSettings::appearDuration);
        f("disappearDuration", &SelectorSettings::disappearDuration);
        f("appearEase", &SelectorSettings::appearEase);
    }
};

}  // namespace kurlos
