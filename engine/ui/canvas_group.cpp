#include "engine/ui/canvas_group.h"

namespace eng::ui {
KURLOS_REGISTER(CanvasGroup)
}  // namespace eng::ui
