/*
 * Registers the head accessories screen and phase, whose behaviour is defined in headers.
 */
#include "game/phases/accessories_phase.h"

namespace kurlos {

KURLOS_REGISTER(AccessoriesScreen)
KURLOS_REGISTER(AccessoriesPhase)

}  // namespace kurlos
