/*
 * Converts between anchor settings and canvas rectangles. Place does the pure arithmetic, PlaceIn
 * adds the object's local position, and PinTopLeft goes the other way, choosing values from which
 * Place returns the requested rectangle for the same parent.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/ui_frame.h"

namespace eng::ui {

KURLOS_REGISTER(RectTransform)

void RectTransform::Describe(Fields<RectTransform>& f) {
    f("AnchorMin", &RectTransform::AnchorMin);
    f("AnchorMax", &RectTransform::AnchorMax);
    f("Pivot", &RectTransform::Pivot);
    f("AnchoredPosition", &RectTransform::AnchoredPosition);
    f("SizeDelta", &RectTransform::SizeDelta);
}

// In a 200 x 100 parent at the origin, centred anchors and pivot with sizeDelta (100, 40) put the
// pivot at (100, 50) and the top-left corner at (50, 30).
Rect RectTransform::Place(const Rect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                          glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
    const glm::vec2 origin{parent.x, parent.y};
    const glm::vec2 extent{parent.width, parent.height};
    const glm::vec2 boxMin = origin + anchorMin * extent;
    const glm::vec2 boxSize = (anchorMax - anchorMin) * extent;
    const glm::vec2 size = boxSize + sizeDelta;
    const glm::vec2 pivotAt = boxMin + boxSize * pivot + anchoredPosition;
    const glm::vec2 topLeft = pivotAt - pivot * size;
    return Rect{topLeft.x, topLeft.y, size.x, size.y};
}

Rect RectTransform::PlaceIn(const Rect& parent) const {
    Rect r = Place(parent, AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta);
    r.x += Owner().LocalPosition().x;
    r.y += Owner().LocalPosition().y;
    return r;
}

Rect RectTransform::CanvasRect() const {
    return FrameOf(Owner()).rect;
}

glm::vec2 RectTransform::Size() const {
    const Rect r = CanvasRect();
    return {r.width, r.height};
}

void RectTransform::Stretch() {
    AnchorMin = glm::vec2(0.0f);
    AnchorMax = glm::vec2(1.0f);
    AnchoredPosition = glm::vec2(0.0f);
    SizeDelta = glm::vec2(0.0f);
}

void RectTransform::PinTopLeft(const Rect& r, const Rect& parent) {
    AnchorMin = AnchorMax = glm::vec2(0.0f);
    SizeDelta = {r.width, r.height};
    // Adds back the pivot share that Place subtracts: offset 30, size 100 and pivot 0.5 store 80,
    // and Place returns 80 - 50 = 30. Pivot and local position stay untouched.
    AnchoredPosition = glm::vec2(r.x - parent.x, r.y - parent.y) + Pivot * SizeDelta;
}

}  // namespace eng::ui
