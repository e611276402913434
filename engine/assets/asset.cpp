/*
 * Registers Asset, the common base for objects that live in content.
 */
#include "engine/assets/asset.h"

KURLOS_REGISTER(eng::Asset)
