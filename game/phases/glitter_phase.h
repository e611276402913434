#pragma once
// A placeholder for a glitter step the salon does not have yet: every level skips it by its flag.

#include "framework/levels/level_phase.h"
#include "game/flow/kurlos_level.h"

namespace kurlos {

class GlitterPhase : public LevelPhase {
    KURLOS_COMPONENT(GlitterPhase, LevelPhase)
public:
    // Should a level ever play it, it lets the level go on.
    GlitterPhase() { IsAutoCompletePhase = true; }

    void InjectFromBB() override { level = BB().Get<KurlosLevel>(); }
    bool ShouldSkipPhase() override { return level && level->SkippablePhases.Glitter; }

protected:
    eng::Sequence OnEnter() override { co_return; }

private:
    eng::Ref<KurlosLevel> level;
};

}  // namespace kurlos
