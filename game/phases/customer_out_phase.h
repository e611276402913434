#pragma once
// The customer gets up from the styling chair, reacts to her look and walks out of the salon
// (angry, in a revenge level), leaving her revenge extras behind; the level moves on after the
// authored wait while she goes. Meanwhile the player may turn her a little either way to admire
// the result.

#include "framework/cameras/virtual_camera_ref.h"
#include "framework/levels/level_phase.h"
#include "framework/levels/lvlc_data.h"
#include "game/character/character.h"
#include "game/flow/customer_reactions.h"
#include "game/flow/customer_scene.h"
#include "game/flow/kurlos_level.h"
#include "game/phases/customer_screen.h"
#include "game/tools/rotation_tool.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

class CustomerOutPhaseSettings : public SettingsAsset<CustomerOutPhaseSettings> {
    KURLOS_OBJECT(CustomerOutPhaseSettings, eng::Asset)
public:
    float waitTime = 2.0f;

    static void Describe(eng::Fields<CustomerOutPhaseSettings>& f) {
        f("waitTime", &CustomerOutPhaseSettings::waitTime);
    }
};

class CustomerOutPhase : public LevelPhase {
    KURLOS_COMPONENT(CustomerOutPhase, LevelPhase)
public:
    CustomerOutPhase() { IsAutoCompletePhase = true; }

    // Switched on as she sets off, to follow her to the door.
    VirtualCameraRef WalkOutCamera;

    static void Describe(eng::Fields<CustomerOutPhase>& f) {
        f("WalkOutCamera", &CustomerOutPhase::WalkOutCamera);
    }

    void InjectFromBB() override;
    bool ShouldSkipPhase() override;

protected:
    eng::Sequence OnEnter() override;
    eng::Sequence OnExit() override;
    void OnPhaseReset() override;

private:
    eng::Ref<Character> character;
    eng::Ref<CustomerScene> scene;
    eng::Ref<CustomerScreen> screen;
    eng::Ref<LvlCData> lvlCData;
    eng::Ref<KurlosLevel> level;
    eng::Ref<RotationTool> rotationTool;
    eng::Ref<CustomerReactions> reactions;
};

}  // namespace kurlos
