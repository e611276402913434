#pragma once
// The level's start and end marks for analytics: the level controller reports the level started
// when it enters GameStartedPhase and completed when it enters GameEndedPhase. Neither does
// anything else, so both complete themselves.

#include "framework/levels/level_phase.h"

namespace kurlos {

class GameStartedPhase : public LevelPhase {
    KURLOS_COMPONENT(GameStartedPhase, LevelPhase)
public:
    GameStartedPhase() { IsAutoCompletePhase = true; }

protected:
    eng::Sequence OnEnter() override;
};

class GameEndedPhase : public LevelPhase {
    KURLOS_COMPONENT(GameEndedPhase, LevelPhase)
public:
    GameEndedPhase() { IsAutoCompletePhase = true; }

protected:
    eng::Sequence OnEnter() override;
};

}  // namespace kurlos
