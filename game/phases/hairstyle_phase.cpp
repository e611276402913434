/*
 * Decides when the hairstyle step is passed over; the rest of its behaviour comes from the shared
 * item choice phase.
 */
#include "game/phases/hairstyle_phase.h"

namespace kurlos {

KURLOS_REGISTER(HairstyleScreen)
KURLOS_REGISTER(HairstylePhase)

bool HairstylePhase::ShouldSkipPhase() {
    if (!level) return true;
    // A special variant is still played on a revenge level, unless the flag skips it.
    return level->SkippablePhases.Hairstyle || (level->RevengeLevel && !IsSpecial());
}

}  // namespace kurlos
