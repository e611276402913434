#pragma once
// What the event system tells UI components about a finger, and the interfaces they implement to
// hear it. A handler is found from the element hit upwards (the first object on the way with an
// active, enabled component implementing the interface), so a press on a button's label reaches
// the button.

#include <glm/vec2.hpp>

#include "engine/core/object.h"

namespace eng {
class SceneObject;
}

namespace eng::ui {

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, origin top-left
    glm::vec2 pressPosition{0.0f};  // where the finger went down
    glm::vec2 delta{0.0f};          // since the last event of this finger
    float canvasScale = 1.0f;       // screen pixels per canvas unit of the pressed element's canvas
    bool dragging = false;
    Ref<SceneObject> hit;         // the element under the finger when the event was raised
    Ref<SceneObject> pressed;     // the element the press went down on
    Ref<SceneObject> dragTarget;  // the object receiving drag events, if any

    glm::vec2 CanvasPosition() const { return position / canvasScale; }
    glm::vec2 CanvasDelta() const { return delta / canvasScale; }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace eng::ui
