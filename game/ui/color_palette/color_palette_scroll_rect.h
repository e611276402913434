#pragma once
// The colour strip's drag surface: the finger drags the row of swatches sideways (never up or
// down); let go, the row glides on and slows by the palette settings' deceleration until it is
// slower than their stop speed, then OnInertiaStop. OnValueChanged is raised late in every frame
// the row moved, after the frame's drag, so the palette wraps and picks its colour once a frame.
// Positions are the content's anchored position, in canvas units.

#include <glm/vec2.hpp>

#include "engine/core/events.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace kurlos {

class ColorPaletteScrollRect : public eng::Component,
                               public eng::ui::IPointerDownHandler,
                               public eng::ui::IBeginDragHandler,
                               public eng::ui::IDragHandler,
                               public eng::ui::IEndDragHandler {
    KURLOS_COMPONENT(ColorPaletteScrollRect, eng::Component)

public:
    eng::Ref<eng::ui::RectTransform> Content;
    eng::VoidEvent OnStartDrag;
    eng::VoidEvent OnValueChanged;
    eng::VoidEvent OnInertiaStop;

    // Shifts the row by `offset` (a wrap), keeping an ongoing drag and the speed where they are.
    void AdjustOffset(float offset);
    void StopMovement() { velocity = 0.0f; }
    // How far the row moved since the last recorded position (its direction this frame).
    float MoveDirection() const;
    float Velocity() const { return velocity; }
    bool IsDragging() const { return isDragging; }
    // Records the content's position after its layout changed.
    void OnLayoutRebuilt();

    void OnPointerDown(eng::ui::PointerEventData& e) override;
    void OnBeginDrag(eng::ui::PointerEventData& e) override;
    void OnDrag(eng::ui::PointerEventData& e) override;
    void OnEndDrag(eng::ui::PointerEventData& e) override;

    // The late step, by hand (the frame's unscaled time); LateUpdate runs it.
    void Step(float dt);

    static void Describe(eng::Fields<ColorPaletteScrollRect>& f) {
        f("Content", &ColorPaletteScrollRect::Content);
    }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    // A canvas point in this surface's own rectangle (canvas units from its top-left).
    glm::vec2 LocalPoint(glm::vec2 canvasPoint) const;
    float ContentX() const { return Content ? Content->AnchoredPosition.x : 0.0f; }

    glm::vec2 pointerStartPosition{0.0f};
    glm::vec2 contentStartPosition{0.0f};
    glm::vec2 previousContentPosition{0.0f};
    float velocity = 0.0f;
    bool isDragging = false;
    eng::Ref<eng::ui::RectTransform> rectTransform;
};

}  // namespace kurlos
