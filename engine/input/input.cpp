/*
 * Keeps a list of pointers with phases and per-frame deltas, driven by down, move and up calls.
 * Each call first raises the raw event, then edits the matching entry and raises the specific
 * event with its new state. A released pointer stays listed until EndFrame drops it, so the
 * current frame can still see the release.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace eng {
Pointer* Input::FindMutable(int id) {
    for (auto& p : pointers)
        if (p.id == id) return &p;
    return nullptr;
}

const Pointer* Input::Find(int id) const {
    for (auto& p : pointers)
        if (p.id == id) return &p;
    return nullptr;
}

int Input::PointerCount() const {
    return static_cast<int>(std::count_if(pointers.begin(), pointers.end(), [](const Pointer& p) {
        return p.phase != PointerPhase::Ended && p.phase != PointerPhase::Canceled;
    }));
}

void Input::PointerDown(int id, glm::vec2 position) {
    OnPointerEvent.Invoke({PointerEventKind::Down, id, position});
    // With multitouch off only the first finger counts.
    if (!multitouch && PointerCount() > 0 && !Find(id)) return;
    // A down for an id already listed restarts that entry in place, so ids stay unique.
    Pointer* p = FindMutable(id);
    if (!p) {
        pointers.push_back({});
        p = &pointers.back();
    }
    *p = Pointer{id, position, glm::vec2(0), PointerPhase::Began};
    OnPointerDown.Invoke(*p);
}

void Input::PointerMove(int id, glm::vec2 position) {
    OnPointerEvent.Invoke({PointerEventKind::Move, id, position});
    Pointer* p = FindMutable(id);
    if (!p || p->phase == PointerPhase::Ended || p->phase == PointerPhase::Canceled) return;
    // Moves within one frame add up: x going 10, 14, 20 gives a delta of 10.
    p->delta += position - p->position;
    p->position = position;
    // A finger that landed this frame keeps Began, so a quick move cannot hide the press from code
    // that polls phases.
    if (p->phase != PointerPhase::Began) p->phase = PointerPhase::Moved;
    OnPointerMove.Invoke(*p);
}

void Input::PointerUp(int id, glm::vec2 position) {
    OnPointerEvent.Invoke({PointerEventKind::Up, id, position});
    Pointer* p = FindMutable(id);
    if (!p || p->phase == PointerPhase::Ended) return;
    p->delta += position - p->position;
    p->position = position;
    p->phase = PointerPhase::Ended;
    OnPointerUp.Invoke(*p);
}

void Input::EndFrame() {
    pointers.erase(std::remove_if(pointers.begin(), pointers.end(),
                                  [](const Pointer& p) {
                                      return p.phase == PointerPhase::Ended ||
                                             p.phase == PointerPhase::Canceled;
                                  }),
                   pointers.end());
    for (auto& p : pointers) {
        p.phase = PointerPhase::Stationary;
        p.delta = glm::vec2(0);
    }
}

}  // namespace eng
