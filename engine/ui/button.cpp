/*
 * Tracks whether the button is held and turns that, together with whether it can be used, into a
 * tint on the target graphic and a scale on the RectTransform. Pointer handlers refresh the look
 * at once. ApplyLook also runs from OnEnable and LateUpdate, so a change to Interactable or to a
 * group above shows without any notification.
 */
#include "engine/core/trace.h"
#include "engine/ui/button.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

KURLOS_REGISTER(Button)

void Button::Describe(Fields<Button>& f) {
    f("Interactable", &Button::Interactable);
    f("Transition", &Button::Transition);
    f("PressedColor", &Button::PressedColor);
    f("DisabledColor", &Button::DisabledColor);
    f("PressedScale", &Button::PressedScale);
    f("TargetGraphic", &Button::TargetGraphic);
}

bool Button::IsInteractable() const {
    if (!Interactable || !IsAlive() || !IsActiveAndEnabled()) return false;
    // Starts at the button's own object, so a group on that object gates it too; a disabled group
    // is passed over.
    for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
        const auto* group = o->GetComponent<CanvasGroup>();
        if (group && group->Enabled() && !group->Interactable) return false;
    }
    return true;
}

Graphic* Button::Target() const {
    return TargetGraphic ? TargetGraphic.Get() : Owner().GetComponent<Graphic>();
}

void Button::OnPointerDown(PointerEventData&) {
    pressed = IsInteractable();
    ApplyLook();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed = false;
    ApplyLook();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (!IsInteractable()) return;
    Trace::Emit("button", {{"path", Owner().Path()}, {"x", e.position.x}, {"y", e.position.y}});
    OnClick.Invoke();
}

void Button::OnDisable() {
    pressed = false;
    if (Graphic* g = Target()) g->StateTint = glm::vec4(1.0f);
    if (auto* rt = Owner().GetComponent<RectTransform>()) rt->FeedbackScale = 1.0f;
}

void Button::ApplyLook() {
    Graphic* g = Target();
    auto* rt = Owner().GetComponent<RectTransform>();
    const bool usable = IsInteractable();
    // Drops the press for good: becoming usable again under a finger still held down does not
    // bring PressedColor back.
    if (!usable) pressed = false;
    glm::vec4 tint(1.0f);
    float scale = 1.0f;
    // With Transition off, the neutral 1 is still written to both fields on each call.
    if (Transition) {
        if (!usable) {
            tint = DisabledColor;
        } else if (pressed) {
            tint = PressedColor;
            scale = PressedScale;
        }
    }
    if (g) g->StateTint = tint;
    if (rt) rt->FeedbackScale = scale;
}

}  // namespace eng::ui
