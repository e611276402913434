#pragma once
// The bonus choice: on the levels that offer it (see bonus_phase_rules.h) the choice screen comes
// up and the player picks makeup, jewellery or neither; the pick goes into the level's run-time
// data, where the two bonus phases read it. The phase leaves behind a flash.

#include "engine/core/events.h"
#include "framework/levels/level_phase.h"
#include "framework/levels/lvlc_data.h"
#include "game/flow/kurlos_level.h"
#include "game/flow/level_runtime_data.h"
#include "game/phases/rv_choice_screen.h"

namespace kurlos {

class RvChoicePhase : public LevelPhase {
    KURLOS_COMPONENT(RvChoicePhase, LevelPhase)
public:
    void InjectFromBB() override;
    bool ShouldSkipPhase() override;

    // The screen's buttons call these.
    void ChooseMakeup();
    void ChooseJewellery();
    void ChooseSkip();

protected:
    eng::Sequence OnEnter() override;
    eng::Sequence OnExit() override;
    void OnPhaseReset() override;

private:
    void Choose(RVChoice choice);
    void Unbind();

    eng::Ref<KurlosLevel> kurlosLevel;
    eng::Ref<RVChoiceScreen> rvChoiceScreen;
    eng::Ref<LevelRuntimeData> levelRuntimeData;
    eng::Ref<LvlCData> lvlCData;
    eng::Subscription makeupClicked;
    eng::Subscription jewelleryClicked;
    eng::Subscription skipClicked;
};

}  // namespace kurlos
