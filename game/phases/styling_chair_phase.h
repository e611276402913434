#pragma once
// The styling begins: under the flash the customer is seated in the styling chair and the view
// goes to the chair's camera. The styling phases after it find her there; the level moves on
// after the authored wait.

#include "framework/cameras/virtual_camera_ref.h"
#include "framework/levels/level_phase.h"
#include "game/character/character.h"
#include "game/flow/customer_scene.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

class StylingChairPhaseSettings : public SettingsAsset<StylingChairPhaseSettings> {
    KURLOS_OBJECT(StylingChairPhaseSettings, eng::Asset)
public:
    float waitTime = 1.5f;

    static void Describe(eng::Fields<StylingChairPhaseSettings>& f) {
        f("waitTime", &StylingChairPhaseSettings::waitTime);
    }
};

class StylingChairPhase : public LevelPhase {
    KURLOS_COMPONENT(StylingChairPhase, LevelPhase)
public:
    StylingChairPhase() { IsAutoCompletePhase = true; }

    // Switched on once she is seated, so the blend to it starts under the flash.
    VirtualCameraRef ChairCamera;

    void InjectFromBB() override;

    static void Describe(eng::Fields<StylingChairPhase>& f) {
        f("ChairCamera", &StylingChairPhase::ChairCamera);
    }

protected:
    eng::Sequence OnEnter() override;

private:
    eng::Ref<Character> character;
    eng::Ref<GameplayScene> chair;
};

}  // namespace kurlos
