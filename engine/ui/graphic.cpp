/*
 * Multiplies colour and tint per channel, then scales only alpha.
 */
#include "engine/ui/graphic.h"

namespace eng::ui {

glm::vec4 Graphic::DrawColor(const UiFrame& frame) const {
    glm::vec4 c = Color * StateTint;
    c.a *= frame.alpha;
    return c;
}

}  // namespace eng::ui
