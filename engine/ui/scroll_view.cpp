/*
 * Scrolls a content rectangle inside this object's rectangle by moving its AnchoredPosition. Drag
 * events place the content relative to where the drag began, while LateUpdate measures its speed
 * and, after release, lets it coast. Dragging, ScrollBy and coasting each end in Clamp, which
 * keeps the content against the viewport's edges.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_frame.h"

namespace eng::ui {

KURLOS_REGISTER(ScrollView)

void ScrollView::Describe(Fields<ScrollView>& f) {
    f("Content", &ScrollView::Content);
    f("Horizontal", &ScrollView::Horizontal);
    f("Vertical", &ScrollView::Vertical);
    f("Inertia", &ScrollView::Inertia);
    f("DecelerationRate", &ScrollView::DecelerationRate);
}

// Returns the correction it applied, so the caller can tell which axis hit an edge. Both axes are
// corrected, whatever Axes() allows. Content no larger than the view is aligned to its top or
// left; a 300 wide box at -250 in a 100 wide view ends at 50, so it moves by 50 to -200.
glm::vec2 ScrollView::Clamp() {
    RectTransform* content = Content.Get();
    if (!content) return glm::vec2(0.0f);
    const Rect view = FrameOf(Owner()).rect;
    const Rect box = content->CanvasRect();
    glm::vec2 fix(0.0f);
    const float viewMin[2] = {view.x, view.y}, viewSize[2] = {view.width, view.height};
    const float boxMin[2] = {box.x, box.y}, boxSize[2] = {box.width, box.height};
    for (int axis = 0; axis < 2; ++axis) {
        const float viewMax = viewMin[axis] + viewSize[axis], boxMax = boxMin[axis] + boxSize[axis];
        if (boxSize[axis] <= viewSize[axis] || boxMin[axis] > viewMin[axis])
            fix[axis] = viewMin[axis] - boxMin[axis];
        else if (boxMax < viewMax)
            fix[axis] = viewMax - boxMax;
    }
    content->AnchoredPosition += fix;
    return fix;
}

namespace {

// The content's width beyond the viewport's and how far its left edge has travelled left of the
// viewport's; fits the content to its children first, as drawing would.
struct Travel {
    float room = 0.0f;
    float travelled = 0.0f;
};

Travel HorizontalTravel(SceneObject& viewport, RectTransform& content) {
    const SceneObject* parent = content.Owner().Parent();
    if (auto* layout = content.Owner().GetComponent<LayoutGroup>(); layout && layout->Enabled() && parent)
        layout->Fit(FrameOf(*parent).rect);
    const Rect view = FrameOf(viewport).rect;
    const Rect box = content.CanvasRect();
    return {box.width - view.width, view.x - box.x};
}

}  // namespace

float ScrollView::HorizontalNormalizedPosition() {
    RectTransform* content = Content.Get();
    if (!content) return 0.0f;
    const Travel travel = HorizontalTravel(Owner(), *content);
    // Content that fits has nothing to scroll, and the division below needs a positive room.
    if (travel.room <= 0.0f) return 0.0f;
    return std::clamp(travel.travelled / travel.room, 0.0f, 1.0f);
}

void ScrollView::SetHorizontalNormalizedPosition(float position) {
    RectTransform* content = Content.Get();
    if (!content) return;
    const Travel travel = HorizontalTravel(Owner(), *content);
    const float wanted = std::max(travel.room, 0.0f) * std::clamp(position, 0.0f, 1.0f);
    // Moving the content left increases the travel, hence the minus. With room 200, travelled 50
    // and position 0.75, wanted is 150 and x drops by 100.
    content->AnchoredPosition.x -= wanted - travel.travelled;
    velocity.x = 0.0f;
}

void ScrollView::ScrollBy(glm::vec2 offset) {
    if (RectTransform* content = Content.Get()) {
        content->AnchoredPosition += offset * Axes();
        Clamp();
    }
}

void ScrollView::OnBeginDrag(PointerEventData& e) {
    RectTransform* content = Content.Get();
    if (!content) return;
    dragging = true;
    // Grabbing a coasting list stops it.
    velocity = glm::vec2(0.0f);
    // The drag starts where the finger went down, so the threshold distance is not lost.
    pointerStart = e.pressPosition / e.canvasScale;
    contentStart = lastPosition = content->AnchoredPosition;
}

void ScrollView::OnDrag(PointerEventData& e) {
    RectTransform* content = Content.Get();
    if (!content || !dragging) return;
    // Counting from the start, not adding up deltas, keeps finger and content together: after
    // dragging past an end, the finger must come back the same distance before the content moves.
    content->AnchoredPosition = contentStart + (e.CanvasPosition() - pointerStart) * Axes();
    Clamp();
}

void ScrollView::OnEndDrag(PointerEventData&) {
    dragging = false;
}

void ScrollView::OnDisable() {
    dragging = false;
    velocity = glm::vec2(0.0f);
}

void ScrollView::LateUpdate() {
    RectTransform* content = Content.Get();
    if (!content) return;
    const float dt = GetWorld().Time().unscaledDeltaTime;
    // The speed below is divided by dt.
    if (dt <= 0.0f) return;
    if (dragging) {
        // Smoothed over a few frames so one jittery event does not fling the list.
        const glm::vec2 moved = (content->AnchoredPosition - lastPosition) / dt;
        // At dt 0.02 a fifth of the gap is closed, so 0 becomes 200 when the content moves at
        // 1000. A finger held still lets the speed die away before release.
        velocity += (moved - velocity) * std::min(1.0f, dt * 10.0f);
        lastPosition = content->AnchoredPosition;
        return;
    }
    if (!Inertia || velocity == glm::vec2(0.0f)) {
        velocity = glm::vec2(0.0f);
        return;
    }
    // DecelerationRate is the share of speed kept per second, so the slowdown does not depend on
    // frame rate: 0.25 over half a second keeps 0.5.
    velocity *= std::pow(DecelerationRate, dt);
    // Decay alone would creep on, so speeds below 1 unit per second end the motion.
    if (glm::length(velocity) < 1.0f) velocity = glm::vec2(0.0f);
    content->AnchoredPosition += velocity * dt * Axes();
    const glm::vec2 fix = Clamp();
    // Only the axis that hit an edge stops; the other keeps coasting.
    for (int axis = 0; axis < 2; ++axis)
        if (fix[axis] != 0.0f) velocity[axis] = 0.0f;
    lastPosition = content->AnchoredPosition;
}

}  // namespace eng::ui
