/*
 * Registers the component; layout groups read its flag when choosing children.
 */
#include "engine/ui/layout_element.h"

namespace eng::ui {
KURLOS_REGISTER(LayoutElement)
}  // namespace eng::ui
