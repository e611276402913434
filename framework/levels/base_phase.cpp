/*
 * Injects a phase's blackboard values before its skip rule is asked, and passes its completion on
 * to the controller, if set.
 */
#include "framework/levels/base_phase.h"

namespace kurlos {

KURLOS_REGISTER(BasePhase)

bool BasePhase::ShouldSkip(bool isRestart) {
    InjectFromBB();
    if (isRestart && SkipWhenRestart) return true;
    return ShouldSkipPhase();
}

void BasePhase::CompletePhase() {
    if (ILevelController* controller = lvlC.Get()) controller->CompletePhase();
}

}  // namespace kurlos
