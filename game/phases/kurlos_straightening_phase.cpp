/*
 * Gives the inherited brush walk its straightening tool and decides when the phase is skipped.
 */
#include "game/phases/kurlos_straightening_phase.h"

namespace kurlos {

KURLOS_REGISTER(KurlosStraighteningPhase)

void KurlosStraighteningPhase::InjectFromBB() {
    KurlosBrushPhase::InjectFromBB();
    tool = BB().Get<KurlosStraighteningTool>();
}

bool KurlosStraighteningPhase::ShouldSkipPhase() {
    // With no level record there is no skip flag to read.
    if (!level) return true;
    return level->SkippablePhases.KurlosStraightening || level->RevengeLevel || IsSpecial();
}

}  // namespace kurlos
