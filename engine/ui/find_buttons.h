#pragma once
// For the autoplay bot: the buttons a player could tap right now, with where to tap them, so the
// bot presses real buttons through eng::Input like a finger would.

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/ui/button.h"

namespace eng::ui {

struct ButtonOnScreen {
    Ref<Button> button;
    std::string path;        // the button object's path, e.g. "Canvas/Shop/Buy"
    glm::vec2 center{0.0f};  // screen pixels, origin top-left
    Rect screenRect;         // the button's box on the screen
    bool reachable = false;  // on the screen, and a tap at `center` reaches it (nothing on top)
};

// Active, interactable, visible (not faded out by canvas groups) buttons on shown canvases, topmost
// canvas first, in drawing order within a canvas. Screen pixels are those of the input's screen.
std::vector<ButtonOnScreen> FindButtons(World& world);

}  // namespace eng::ui
