#pragma once
// The layout rectangle of a UI object, placed inside its parent's rectangle each time it is asked
// for (so it always follows its parent). Canvas units, origin top-left, y down.
//
// Anchors are fractions of the parent's rectangle: AnchorMin == AnchorMax pins a point, apart
// stretches. SizeDelta is the size beyond the anchor box; AnchoredPosition moves the pivot away
// from its point in the anchor box. The scene object's local position (x, y) adds on top, and its
// scale and z rotation turn the drawn rectangle about the pivot, so transform tweens work on UI too.

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/render/sprite_batch.h"

namespace eng::ui {

class RectTransform final : public Component {
    KURLOS_COMPONENT(RectTransform, Component)

public:
    glm::vec2 AnchorMin{0.5f};
    glm::vec2 AnchorMax{0.5f};
    glm::vec2 Pivot{0.5f};
    glm::vec2 AnchoredPosition{0.0f};
    glm::vec2 SizeDelta{100.0f};

    // The rectangle these values give inside `parent` (the local position offset left out).
    static Rect Place(const Rect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                      glm::vec2 anchoredPosition, glm::vec2 sizeDelta);
    // This object's rectangle inside `parent`, with the local position offset.
    Rect PlaceIn(const Rect& parent) const;
    // This object's rectangle in its canvas now (ancestor scales and rotations left out).
    Rect CanvasRect() const;
    glm::vec2 Size() const;

    // Fills the parent exactly.
    void Stretch();
    // Pins this rectangle to the parent's top-left corner at `rect` (parent-relative), as layout
    // groups place their children.
    void PinTopLeft(const Rect& rectInParent, const Rect& parent);

    // Extra uniform scale about the pivot for press feedback; not data.
    float FeedbackScale = 1.0f;

    static void Describe(Fields<RectTransform>& f);
};

}  // namespace eng::ui
