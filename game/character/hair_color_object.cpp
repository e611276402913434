/*
 * Registers HairColorObject in one source file; its data and field descriptions are in the header.
 */
#include "game/character/hair_color_object.h"

namespace kurlos {

KURLOS_REGISTER(HairColorObject)

}  // namespace kurlos
