/*
 * Follows each pointer from press to release and traces those that travelled far enough. The three
 * handlers share presses, keyed by pointer id: down stores the start, move marks a press that got
 * far enough away, and up removes it and decides.
 */
#include "app/drag_trace.h"

#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace kurlos {
namespace {
unsigned long long CurrentFrame() {
    const eng::World* world = eng::World::Current();
    return world ? world->Time().frameCount : 0;
}
}  // namespace

// The handlers capture this, so the object must stay at its address while subscribed.
DragTrace::DragTrace(eng::Input& input) {
    down = eng::Subscription(input.OnPointerDown, [this](const eng::Pointer& p) {
        presses[p.id] = Press{p.position, CurrentFrame(), false};
    });
    move = eng::Subscription(input.OnPointerMove, [this](const eng::Pointer& p) {
        auto it = presses.find(p.id);
        if (it != presses.end() && glm::distance(it->second.from, p.position) >= kDragDistance)
            it->second.dragged = true;
    });
    up = eng::Subscription(input.OnPointerUp, [this](const eng::Pointer& p) {
        auto it = presses.find(p.id);
        if (it == presses.end()) return;
        // Copied first, since erase invalidates the iterator.
        const Press press = it->second;
        presses.erase(it);
        // A finger that went 30 pixels out and came back to its start is still a drag.
        if (!press.dragged && glm::distance(press.from, p.position) < kDragDistance) return;
        eng::Trace::Emit("drag", {{"x0", press.from.x},
                                  {"y0", press.from.y},
                                  {"x1", p.position.x},
                                  {"y1", p.position.y},
                                  {"frames", CurrentFrame() - press.frame}});
    });
}

}  // namespace kurlos
