#pragma once
// How a hint that has been seen before comes back: after a pause, fading in.

#include "toolkit/core/settings_asset.h"

namespace kurlos {

class TutorialSettings : public SettingsAsset<TutorialSettings> {
    KURLOS_OBJECT(TutorialSettings, eng::Asset)

public:
    float tutorialDelay = 1.7f;
    float tutorialFadeTime = 0.75f;

    static void Describe(eng::Fields<TutorialSettings>& f) {
        f("tutorialDelay", &TutorialSettings::tutorialDelay);
        f("tutorialFadeTime", &TutorialSettings::tutorialFadeTime);
    }
};

}  // namespace kurlos
