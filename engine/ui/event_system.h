#pragma once
// The event system: the single live instance (the last enabled) turns eng::Input's fingers into UI
// pointer events. Each finger is hit-tested against the shown canvases, topmost canvas first and,
// inside a canvas, the last-drawn element first; the first graphic that is a raycast target, not
// under a canvas group that lets pointers through and inside its masks, is the hit.
//
// Per finger, in this order: down -> handlers of the hit (IPointerDownHandler); moving farther than
// DragThreshold pixels from the press starts a drag on the nearest IDragHandler (IBeginDragHandler,
// then IDragHandler on every move) and cancels the click; release -> IPointerUpHandler of the
// pressed element, then IPointerClickHandler when the finger is released over the same click
// handler and no drag began, then IEndDragHandler. Events are dispatched as input arrives.

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/scoped_current.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_events.h"

namespace eng::ui {

class Canvas;
class Graphic;

struct UiHit {
    Ref<SceneObject> object;  // the object of the graphic hit
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;  // the separate canvas it was drawn in
    float canvasScale = 1.0f;
    explicit operator bool() const { return static_cast<bool>(object); }
};

// The topmost UI element catching pointers at a screen point (pixels, origin top-left).
UiHit RaycastUI(World& world, glm::vec2 screen);
bool IsPointerOverUI(World& world, glm::vec2 screen);

class EventSystem final : public Component {
    KURLOS_COMPONENT(EventSystem, Component)

public:
    static EventSystem* Current();
    // The world's event system, made on an object named "EventSystem" when there is none.
    static EventSystem& Ensure(World& world);

    float DragThreshold = 10.0f;  // screen pixels

    // Whether a finger (any, or this one) is over a UI element; the touch tools ask this to leave
    // presses on buttons alone. The answer is the one found when the finger's last event was
    // handled, and it holds through the next frame after a release, so a button whose click hides
    // its screen still counts as UI for that touch.
    bool IsPointerOverUI() const;
    bool IsPointerOverUI(int pointerId) const;

    // Fed from eng::Input; public so tools and tests can feed fingers of their own.
    void PointerDown(const Pointer& pointer);
    void PointerMove(const Pointer& pointer);
    void PointerUp(const Pointer& pointer);

    static void Describe(Fields<EventSystem>& f) { f("DragThreshold", &EventSystem::DragThreshold); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Finger {
        int id = 0;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        float canvasScale = 1.0f;
        Ref<SceneObject> pressed;  // hit at press
        Ref<SceneObject> upTarget;
        Ref<SceneObject> clickTarget;
        Ref<SceneObject> dragTarget;
        bool dragging = false;
        bool eligibleForClick = true;
    };
    Finger* FindFinger(int id);
    PointerEventData MakeData(const Finger& finger, glm::vec2 position, const UiHit& hit) const;
    void Hook();
    void Unhook();

    struct Answer {
        int id = 0;
        bool over = false;
        bool released = false;
        std::uint64_t frame = 0;  // frame of the release
    };
    void Note(int id, bool over, bool released);

    std::vector<Finger> fingers;
    std::vector<Answer> answers;
    // The last enabled one that is still enabled is current.
    CurrentEntry<EventSystem> current{this};
    Input* hooked = nullptr;
    Subscription onDown, onMove, onUp;
};

}  // namespace eng::ui
