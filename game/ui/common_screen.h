#pragma once
// The screen that is always there over the salon: for now the player's money label, which
// CountMoney counts from one sum to another with a haptic pulse running meanwhile.

#include "engine/ui/ui_text.h"
#include "toolkit/core/settings_asset.h"
#include "toolkit/ui/ui_screen.h"

namespace kurlos {

class CommonScreenSettings : public SettingsAsset<CommonScreenSettings> {
    KURLOS_OBJECT(CommonScreenSettings, eng::Asset)

public:
    eng::Json moneyCounterHaptic;  // a continuous haptic record; null: none
    float countDuration = 1.0f;    // seconds for a whole count

    static void Describe(eng::Fields<CommonScreenSettings>& f) {
        f("moneyCounterHaptic", &CommonScreenSettings::moneyCounterHaptic);
        f("countDuration", &CommonScreenSettings::countDuration);
    }
};

class CommonScreen : public UIScreen {
    KURLOS_COMPONENT(CommonScreen, UIScreen)

public:
    eng::Ref<eng::ui::UIText> MoneyCounter;

    eng::Sequence CountMoney(int from, int to);

    static void Describe(eng::Fields<CommonScreen>& f) { f("MoneyCounter", &CommonScreen::MoneyCounter); }
};

}  // namespace kurlos
