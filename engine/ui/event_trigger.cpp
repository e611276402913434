#include "engine/ui/event_trigger.h"

namespace eng::ui {
KURLOS_REGISTER(EventTrigger)
}  // namespace eng::ui
