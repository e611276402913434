/*
 * Switches to the gameplay lights, or does nothing without a Lights object.
 */
#include "game/flow/setup_level_phase.h"

namespace kurlos {

KURLOS_REGISTER(SetupLevelPhase)

void SetupLevelPhase::OnAction() {
    if (Lights* l = lights.Get()) l->TurnOn(LightsType::Gameplay);
}

}  // namespace kurlos
