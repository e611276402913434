#pragma once
// A button: a press on its object (or on anything below it) that is released over it again, without
// a drag, raises OnClick. While pressed it tints its target graphic with PressedColor and scales
// by PressedScale; a button that cannot be pressed shows DisabledColor. Transition off leaves the
// look to others (the game's own button animates itself).
//
// A button can be pressed when Interactable, active and enabled, and every canvas group above it
// is interactable.

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace eng::ui {

class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
    KURLOS_COMPONENT(Button, Component)

public:
    bool Interactable = true;
    bool Transition = true;
    glm::vec4 PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float PressedScale = 0.95f;
    Ref<Graphic> TargetGraphic;  // the graphic on the same object when unset

    VoidEvent OnClick;

    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

    static void Describe(Fields<Button>& f);

protected:
    void LateUpdate() override { ApplyLook(); }
    void OnEnable() override { ApplyLook(); }
    void OnDisable() override;

private:
    Graphic* Target() const;
    void ApplyLook();
    bool pressed = false;
};

}  // namespace eng::ui
