/*
 * Registers the glitter phase, whose behaviour is written inline in its header.
 */
#include "game/phases/glitter_phase.h"

namespace kurlos {

KURLOS_REGISTER(GlitterPhase)

}  // namespace kurlos
