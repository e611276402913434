#pragma once
// Pointer input as the game sees it: fingers in screen pixels (origin top-left). The mouse is one
// finger (id 0). The app feeds platform events in; the autoplay bot feeds the very same calls, so
// it plays through the path a finger takes.

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/scoped_current.h"

namespace eng {

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

// One call into the input as it arrived, before any filtering: what a recording keeps.
enum class PointerEventKind { Down, Move, Up };
struct PointerEvent {
    PointerEventKind kind = PointerEventKind::Down;
    int id = 0;
    glm::vec2 position{0};
};

struct Pointer {
    int id = 0;
    glm::vec2 position{0};
    glm::vec2 delta{0};
    PointerPhase phase = PointerPhase::Ended;
};

// The live input service is the last one created (Input::Current()).
class Input : public ScopedCurrent<Input> {
public:
    Input() : ScopedCurrent("input service") {}

    // ---- fed by the platform (or the bot) ----
    void PointerDown(int id, glm::vec2 position);
    void PointerMove(int id, glm::vec2 position);
    void PointerUp(int id, glm::vec2 position);
    void SetScreenSize(glm::ivec2 size) { screenSize = size; }
    // Called by the frame loop after the frame has seen this frame's changes.
    void EndFrame();

    // ---- read by the game ----
    const std::vector<Pointer>& Pointers() const { return pointers; }  // down or released this frame
    int PointerCount() const;                                          // fingers currently down
    const Pointer* Find(int id) const;
    bool AnyDown() const { return PointerCount() > 0; }
    glm::ivec2 ScreenSize() const { return screenSize; }
    bool MultitouchEnabled() const { return multitouch; }
    void SetMultitouchEnabled(bool enabled) { multitouch = enabled; }

    // Raised for every call above as it arrives, even one the input then ignores (a second finger
    // with multitouch off), so that feeding the same calls again repeats the same state.
    Event<const PointerEvent&> OnPointerEvent;
    // Raised as the events arrive, for the UI's event system.
    Event<const Pointer&> OnPointerDown;
    Event<const Pointer&> OnPointerMove;
    Event<const Pointer&> OnPointerUp;

private:
    Pointer* FindMutable(int id);
    std::vector<Pointer> pointers;
    glm::ivec2 screenSize{540, 960};
    bool multitouch = false;
};

}  // namespace eng
