#pragma once
// Opens the settings pop-up (sound, music and vibration switches, privacy links: scene data).

#include "engine/ui/button.h"
#include "toolkit/ui/popup.h"

namespace kurlos {

class SettingsButton : public eng::Component {
    KURLOS_COMPONENT(SettingsButton, eng::Component)

public:
    eng::Ref<Popup> popup;

    static void Describe(eng::Fields<SettingsButton>& f) { f("popup", &SettingsButton::popup); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    eng::Ref<eng::ui::Button> button;
    int clickToken = 0;
};

}  // namespace kurlos
