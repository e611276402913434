#pragma once
// A scroll view: its object is the viewport (usually with a Mask) and Content a child that moves
// with the finger. The content is clamped so that it never leaves a gap inside the viewport (content
// smaller than the viewport stays at its top/left edge); let go, it keeps its speed and slows down
// by DecelerationRate per second until it stops or reaches an edge.

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

class ScrollView final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
    KURLOS_COMPONENT(ScrollView, Component)

public:
    Ref<RectTransform> Content;
    bool Horizontal = false;
    bool Vertical = true;
    bool Inertia = true;
    float DecelerationRate = 0.135f;  // fraction of the speed left after one second

    glm::vec2 Velocity() const { return velocity; }
    bool IsDragging() const { return dragging; }
    // Moves the content by a canvas-unit offset, clamped.
    void ScrollBy(glm::vec2 offset);
    // Pulls the content back inside the viewport; returns the correction applied.
    glm::vec2 Clamp();
    // Where the content stands across its travel: 0 with its left edge at the viewport's, 1 with its
    // right edge at the viewport's right; 0 when it fits inside the viewport. The content's layout
    // group is fitted first, so a list filled this frame reads (and scrolls) at its new width.
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float position);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    static void Describe(Fields<ScrollView>& f);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    glm::vec2 Axes() const { return {Horizontal ? 1.0f : 0.0f, Vertical ? 1.0f : 0.0f}; }

    bool dragging = false;
    glm::vec2 pointerStart{0.0f};
    glm::vec2 contentStart{0.0f};
    glm::vec2 lastPosition{0.0f};
    glm::vec2 velocity{0.0f};
};

}  // namespace eng::ui
