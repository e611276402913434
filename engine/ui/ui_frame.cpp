/*
 * Places UI objects by walking down from a canvas. FrameOf climbs to the topmost canvas (or a
 * parentless object), builds a root frame of the canvas size, and ChildFrame then adds one level
 * at a time as the recursion unwinds: the parent's mask, the child's rectangle, its matrix and its
 * canvas group. Each frame starts as a copy of its parent's, so clip, alpha and flags are
 * inherited. HitsFrame goes the other way, taking a canvas point back through the inverse matrix.
 */
#include "engine/ui/ui_frame.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/graphics_context.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {
namespace {

// glm stores columns, so m[2] is the offset; only points extended with a third coordinate of 1 are
// moved by it.
glm::mat3 Translate(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// Scale and z rotation of the object (and press feedback) about its pivot.
glm::mat3 LocalMatrix(const SceneObject& object, const Rect& rect, const RectTransform* rt) {
    glm::vec2 scale(object.LocalScale());
    if (rt) scale *= rt->FeedbackScale;
    const float angle = glm::roll(object.LocalRotation());
    if (scale == glm::vec2(1.0f) && angle == 0.0f) return glm::mat3(1.0f);
    const glm::vec2 pivot = rt ? rt->Pivot : glm::vec2(0.5f);
    const glm::vec2 at{rect.x + pivot.x * rect.width, rect.y + pivot.y * rect.height};
    const float c = std::cos(angle), s = std::sin(angle);
    glm::mat3 rs(1.0f);
    rs[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    rs[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    // Applied right to left: the pivot goes to the origin, is scaled and rotated, and goes back,
    // so it stays put. With the pivot at x = 50 and scale 2, x = 60 becomes 10, 20, then 70.
    return Translate(at) * rs * Translate(-at);
}

// Nested groups can only restrict further: two alphas of 0.5 give 0.25, and a flag turned off
// above stays off below.
void ApplyGroup(UiFrame& frame, const SceneObject& object) {
    const auto* group = object.GetComponent<CanvasGroup>();
    if (!group || !group->Enabled()) return;
    frame.alpha *= group->Alpha;
    frame.interactable = frame.interactable && group->Interactable;
    frame.blocksRaycasts = frame.blocksRaycasts && group->BlocksRaycasts;
}

}  // namespace

glm::vec2 UiScreenSize() {
    if (Input* input = Input::Current()) {
        const glm::ivec2 size = input->ScreenSize();
        if (size.x > 0 && size.y > 0) return glm::vec2(size);
    }
    if (GraphicsContext* context = GraphicsContext::Current()) {
        const glm::ivec2 size = context->DrawableSize();
        if (size.x > 0 && size.y > 0) return glm::vec2(size);
    }
    return {1080.0f, 1920.0f};
}

// The right and bottom edges are outside, so a point on the border of two adjoining rectangles
// hits just one.
bool Contains(const Rect& r, glm::vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not overlap give zero width or height, for which Contains rejects every
    // point.
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect CanvasBounds(const UiFrame& frame) {
    const Rect& r = frame.rect;
    const glm::vec2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec2& c : corners) {
        const glm::vec2 p(frame.matrix * glm::vec3(c, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool HitsFrame(const UiFrame& frame, glm::vec2 canvasPoint) {
    if (frame.clipped && !Contains(frame.clip, canvasPoint)) return false;
    const float det = glm::determinant(frame.matrix);
    if (std::abs(det) < 1e-12f) return false;  // scaled to nothing
    const glm::vec2 local(glm::inverse(frame.matrix) * glm::vec3(canvasPoint, 1.0f));
    return Contains(frame.rect, local);
}

UiFrame ChildFrame(const UiFrame& parent, const SceneObject& parentObject, const SceneObject& child) {
    UiFrame frame = parent;
    if (const auto* mask = parentObject.GetComponent<Mask>(); mask && mask->Enabled()) {
        // The mask is the parent's, so it clips children and not the masked object's own frame.
        const Rect bounds = CanvasBounds(parent);
        frame.clip = parent.clipped ? Intersect(parent.clip, bounds) : bounds;
        frame.clipped = true;
    }
    const auto* rt = child.GetComponent<RectTransform>();
    frame.rect = rt ? rt->PlaceIn(parent.rect) : parent.rect;
    frame.matrix = parent.matrix * LocalMatrix(child, frame.rect, rt);
    ApplyGroup(frame, child);
    return frame;
}

UiFrame FrameOf(const SceneObject& object, glm::vec2 screen) {
    const SceneObject* parent = object.Parent();
    const auto* canvas = object.GetComponent<Canvas>();
    // A canvas nested under another canvas is not a root: it is placed by ChildFrame like any
    // other child.
    const bool top = canvas && (!parent || !parent->GetComponentInParent<Canvas>());
    if (!parent || top) {
        UiFrame frame;
        const glm::vec2 size = canvas ? canvas->SizeFor(screen) : screen;
        frame.rect = Rect{0.0f, 0.0f, size.x, size.y};
        ApplyGroup(frame, object);
        return frame;
    }
    return ChildFrame(FrameOf(*parent, screen), *parent, object);
}

}  // namespace eng::ui
