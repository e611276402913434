#pragma once
// Which of the game's pointers a touch-screen finger is. The game's tools follow pointer 0, the
// one the mouse is, so the first finger down (while the mouse button is up) becomes pointer 0 and
// a phone plays as the mouse does; every further finger gets the lowest free id above it, and an
// id is free again once its finger is lifted.

#include <cstdint>
#include <map>
#include <optional>

namespace kurlos {

class TouchFingers {
public:
    // A finger touched down; `mouseDown` says whether the mouse holds pointer 0.
    int Down(std::int64_t finger, bool mouseDown);
    // The pointer of a finger that is down; nullopt for one never seen going down.
    std::optional<int> Find(std::int64_t finger) const;
    // A finger was lifted: its pointer, now free again.
    std::optional<int> Up(std::int64_t finger);

private:
    std::map<std::int64_t, int> pointers;  // finger -> pointer id
};

}  // namespace kurlos
