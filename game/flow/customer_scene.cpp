/*
 * Registers the two components, which hold a scene reference and no logic.
 */
#include "game/flow/customer_scene.h"

namespace kurlos {

KURLOS_REGISTER(CustomerScene)
KURLOS_REGISTER(GameplayScene)

}  // namespace kurlos
