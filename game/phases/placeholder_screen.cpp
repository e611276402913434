/*
 * Registers PlaceholderScreen; its behaviour is inline in the header.
 */
#include "game/phases/placeholder_screen.h"

namespace kurlos {

KURLOS_REGISTER(PlaceholderScreen)

}  // namespace kurlos
