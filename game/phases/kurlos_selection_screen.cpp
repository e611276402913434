/*
 * Registers KurlosSelectionScreen with the engine; the header holds the rest.
 */
#include "game/phases/kurlos_selection_screen.h"

namespace kurlos {

KURLOS_REGISTER(KurlosSelectionScreen)

}  // namespace kurlos
