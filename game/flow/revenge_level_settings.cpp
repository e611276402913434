/*
 * Registers the settings asset, whose members are all defined in its header.
 */
#include "game/flow/revenge_level_settings.h"

namespace kurlos {

KURLOS_REGISTER(RevengeLevelSettings)

}  // namespace kurlos
