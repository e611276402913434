/*
 * Registers the settings type; its accessors are inline in the header.
 */
#include "framework/levels/level_flow_settings.h"

namespace kurlos {

KURLOS_REGISTER(LevelFlowSettings)

}  // namespace kurlos
