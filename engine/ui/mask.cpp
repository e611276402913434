#include "engine/ui/mask.h"

namespace eng::ui {
KURLOS_REGISTER(Mask)
}  // namespace eng::ui
