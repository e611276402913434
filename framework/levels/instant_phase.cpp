/*
 * Wraps the hooks of an instant phase: injection comes before them, and completion follows the
 * action directly.
 */
#include "framework/levels/instant_phase.h"

namespace kurlos {

KURLOS_REGISTER(InstantPhase)

void InstantPhase::ResetPhase() {
    InjectFromBB();
    OnLevelReset();
}

void InstantPhase::PerformAction() {
    InjectFromBB();
    OnAction();
    CompletePhase();
}

}  // namespace kurlos
