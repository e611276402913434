#pragma once
// The customer walks in from the entrance to her spot and greets; the level moves on after the
// authored wait, while her walk plays on by itself.

#include "framework/levels/level_phase.h"
#include "framework/levels/lvlc_data.h"
#include "game/character/character.h"
#include "game/flow/customer_scene.h"
#include "game/flow/kurlos_level.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

class CustomerInPhaseSettings : public SettingsAsset<CustomerInPhaseSettings> {
    KURLOS_OBJECT(CustomerInPhaseSettings, eng::Asset)
public:
    float waitTime = 2.0f;

    static void Describe(eng::Fields<CustomerInPhaseSettings>& f) {
        f("waitTime", &CustomerInPhaseSettings::waitTime);
    }
};

class CustomerInPhase : public LevelPhase {
    KURLOS_COMPONENT(CustomerInPhase, LevelPhase)
public:
    CustomerInPhase() { IsAutoCompletePhase = true; }

    void InjectFromBB() override;
    bool ShouldSkipPhase() override;

protected:
    eng::Sequence OnEnter() override;

private:
    eng::Ref<Character> character;
    eng::Ref<CustomerScene> scene;
    eng::Ref<LvlCData> lvlCData;
    eng::Ref<KurlosLevel> level;
};

}  // namespace kurlos
