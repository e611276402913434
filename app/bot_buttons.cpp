/*
 * Picks the button a bot can tap for a scene object by climbing from each button's owner through
 * its parents.
 */
#include "app/bot_buttons.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace kurlos {
namespace {

bool IsUnder(const eng::SceneObject* node, const eng::SceneObject& object) {
    for (; node; node = node->Parent())
        if (node == &object) return true;
    return false;
}

}  // namespace

// The result points into `buttons`, so it lasts only as long as that vector stays unchanged.
const eng::ui::ButtonOnScreen* ReachableUnder(const std::vector<eng::ui::ButtonOnScreen>& buttons,
                                              const eng::SceneObject& object) {
    for (const eng::ui::ButtonOnScreen& b : buttons)
        if (b.reachable && b.button && IsUnder(&b.button->Owner(), object)) return &b;
    return nullptr;
}

}  // namespace kurlos
