/*
 * Keeps one map from finger to pointer id, which Down fills, Find reads and Up empties, so an id
 * stays fixed from touch to lift.
 */
#include "app/touch_fingers.h"

#include <set>

namespace kurlos {

int TouchFingers::Down(std::int64_t finger, bool mouseDown) {
    if (auto known = Find(finger)) return *known;  // a repeated down without an up between
    std::set<int> taken;
    for (const auto& entry : pointers) taken.insert(entry.second);
    // With the mouse held and ids 1 and 3 taken, the search starts at 1 and gives 2.
    int id = mouseDown ? 1 : 0;
    while (taken.count(id)) ++id;
    pointers[finger] = id;
    return id;
}

std::optional<int> TouchFingers::Find(std::int64_t finger) const {
    auto it = pointers.find(finger);
    if (it == pointers.end()) return std::nullopt;
    return it->second;
}

std::optional<int> TouchFingers::Up(std::int64_t finger) {
    auto it = pointers.find(finger);
    if (it == pointers.end()) return std::nullopt;
    const int id = it->second;
    pointers.erase(it);
    return id;
}

}  // namespace kurlos
