#include "framework/ui/phase_screen.h"

namespace kurlos {

KURLOS_REGISTER(PhaseScreen)

}  // namespace kurlos
