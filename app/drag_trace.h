#pragma once
// Puts a "drag" line in the game trace for every finger that went down, moved at least as far as
// a drag needs and came up again: where it started and ended, and for how many frames.

#include <glm/glm.hpp>
#include <unordered_map>

#include "engine/core/events.h"

namespace eng {
class Input;
}

namespace kurlos {

class DragTrace {
public:
    explicit DragTrace(eng::Input& input);

    // The user interface treats a press that moved this far (pixels) as a drag, not a tap.
    static constexpr float kDragDistance = 10.0f;

private:
    struct Press {
        glm::vec2 from{0};
        unsigned long long frame = 0;
        bool dragged = false;
    };
    std::unordered_map<int, Press> presses;
    eng::Subscription down, move, up;
};

}  // namespace kurlos
