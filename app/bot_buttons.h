#pragma once
// What every bot asks of the screen before it taps, and the bots' small random source.

#include <cstdint>
#include <vector>

#include "engine/ui/find_buttons.h"

namespace eng {
class SceneObject;
}

namespace kurlos {

// Where a tap on a button of this object (or under it) lands, if a finger can reach it now. Matched
// by the objects themselves, not their paths: a strip's buttons all share one path.
const eng::ui::ButtonOnScreen* ReachableUnder(const std::vector<eng::ui::ButtonOnScreen>& buttons,
                                              const eng::SceneObject& object);

// A xorshift step: the bots' choices repeat with their seed (never 0).
inline std::uint32_t NextRandom(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace kurlos
