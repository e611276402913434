/*
 * Walks the shown canvases, lays each out for the current screen and turns its pressable, visible
 * buttons into entries in screen pixels. Each on-screen centre is then hit-tested against the
 * whole UI. Covered or off-screen buttons stay in the list with reachable false, so a caller must
 * check that flag before tapping.
 */
#include "engine/ui/find_buttons.h"

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/handlers.h"

namespace eng::ui {

std::vector<ButtonOnScreen> FindButtons(World& world) {
    std::vector<ButtonOnScreen> found;
    const glm::vec2 screen = UiScreenSize();
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder(world);
    // InDrawOrder gives the bottom canvas first; walking it backwards puts the topmost first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        const float scale = canvas.ScaleFor(screen);
        // Copied: the hit tests below rebuild the canvas's node list.
        const std::vector<UiNode> nodes = canvas.BuildNodes(screen);
        for (const UiNode& node : nodes) {
            Button* button = node.object->GetComponent<Button>();
            if (!button || !button->IsInteractable() || !node.frame.interactable) continue;
            if (node.frame.alpha <= 0.01f) continue;  // faded out: a player would not see it
            ButtonOnScreen b;
            b.button = button;
            b.path = node.object->Path();
            const Rect bounds = CanvasBounds(node.frame);
            b.screenRect =
                Rect{bounds.x * scale, bounds.y * scale, bounds.width * scale, bounds.height * scale};
            const Rect& r = node.frame.rect;
            const glm::vec2 mid(node.frame.matrix *
                                glm::vec3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 1.0f));
            // Canvas units to pixels: at scale 0.5, a middle of (300, 800) becomes (150, 400).
            b.center = mid * scale;
            // A finger cannot touch beside the screen, though a pointer event there would hit.
            const bool onScreen =
                b.center.x >= 0.0f && b.center.y >= 0.0f && b.center.x < screen.x && b.center.y < screen.y;
            const UiHit hit = onScreen ? RaycastUI(world, b.center) : UiHit{};
            // The hit may be a label below the button, so climb to the nearest click handler; a
            // different handler found first makes the button unreachable.
            b.reachable = hit && HandlerObject<IPointerClickHandler>(hit.object.Get()) == node.object;
            found.push_back(b);
        }
    }
    return found;
}

}  // namespace eng::ui
