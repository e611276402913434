#pragma once
// What the kurlo phases (choosing, combing, curling) share: the customer in the styling chair
// with her blink loop, the tutorials, the level's records, and an end that waits for the phase to
// have entered. A walk with nothing to do ends while the phase is still entering, when the level
// would refuse the completion; the phase then completes on the next frame instead of never.

#include <string>

#include "framework/levels/level_phase.h"
#include "framework/levels/lvlc_data.h"
#include "game/character/character.h"
#include "game/flow/customer_scene.h"
#include "game/flow/kurlos_level.h"
#include "game/tutorials/kurlos_tutorial_manager.h"

namespace kurlos {

class KurlosStylingPhase : public LevelPhase {
    KURLOS_COMPONENT(KurlosStylingPhase, LevelPhase)
public:
    void InjectFromBB() override;

protected:
    // A revenge level played as itself, not as its special variant.
    bool IsRevengeStyling() const;
    bool IsSpecial() const { return lvlCData && lvlCData->IsSpecial(); }
    // The customer is in the styling chair, her head's collider where she is; standing, she blinks.
    void SeatCustomer();
    // Completes the phase now, or once it has entered.
    void FinishPhase();
    // An interstitial advert at this placement, when the ads manager can show one.
    static eng::Sequence ShowInterstitial(std::string placement);

    eng::Ref<Character> character;
    eng::Ref<GameplayScene> gameplayScene;
    eng::Ref<KurlosTutorialManager> tutorials;
    eng::Ref<KurlosLevel> level;
    eng::Ref<LvlCData> lvlCData;

private:
    eng::Sequence CompleteOnceEntered();
};

}  // namespace kurlos
