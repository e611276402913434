/*
 * Projects a world point through a camera into the holder's canvas units, and pins the holder
 * there.
 */
#include "game/tutorials/hand_placement.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace kurlos {

glm::vec2 HandPointFor(const eng::SceneObject& holder, const eng::Camera& camera, const glm::vec3& world) {
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    return eng::ui::ScreenToCanvas(holder, glm::vec2(screen));
}

void PlaceHand(eng::SceneObject& holder, glm::vec2 canvasPoint) {
    auto* rect = holder.GetComponent<eng::ui::RectTransform>();
    if (!rect) rect = &holder.AddComponent<eng::ui::RectTransform>();
    // Both anchors sit on one corner, so the position is a plain offset from it, whatever the
    // canvas size.
    rect->AnchorMin = rect->AnchorMax = glm::vec2(0.0f);
    rect->AnchoredPosition = canvasPoint;
}

}  // namespace kurlos
