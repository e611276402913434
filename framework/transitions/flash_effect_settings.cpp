/*
 * Registers the flash settings type; its fields are in the header.
 */
#include "framework/transitions/flash_effect_settings.h"

namespace kurlos {

KURLOS_REGISTER(FlashEffectSettings)

}  // namespace kurlos
