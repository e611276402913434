/*
 * Registers the settings class, whose members are defined in the header.
 */
#include "game/tools/accessories_tool_settings.h"

namespace kurlos {

KURLOS_REGISTER(AccessoriesToolSettings)

}  // namespace kurlos
