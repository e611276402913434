#pragma once
// Pointer events of an object as multicast events, for code that wants to listen rather than be a
// handler (a pop-up's background closing it on a tap).

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/ui/pointer_events.h"

namespace eng::ui {

class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler {
    KURLOS_COMPONENT(EventTrigger, Component)

public:
    Event<const PointerEventData&> PointerDown;
    Event<const PointerEventData&> PointerUp;
    Event<const PointerEventData&> PointerClick;

    void OnPointerDown(PointerEventData& e) override { PointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { PointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { PointerClick.Invoke(e); }
};

}  // namespace eng::ui
