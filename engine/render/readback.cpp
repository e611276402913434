/*
 * Copies a clipped rectangle of a target into an Image as RGBA bytes, resolving a multisampled
 * target first because glReadPixels cannot read from a multisampled framebuffer.
 */
#include "engine/render/readback.h"

#include <algorithm>

#include "engine/render/gl.h"
#include "engine/render/graphics_context.h"
#include "engine/render/render_texture.h"

namespace eng {

Image ReadPixels(const RenderTexture* target, PixelRect rect) {
    if (!BindTarget(target)) return {};
    // A multisampled target is read from its resolved copy.
    const RenderTexture* source = target ? target : GraphicsContext::Current()->ScreenTarget();
    if (source && source->Samples() > 1) {
        // Resolve leaves the multisampled framebuffer bound, so the resolved one has to be bound
        // after it.
        source->Resolve();
        glBindFramebuffer(GL_FRAMEBUFFER, source->ResolvedFramebuffer());
    }
    const glm::ivec2 size = TargetSize(target);
    // The edges are clamped, not the size: x = -10 with width 30 gives x0 = 0 and x1 = 20, leaving
    // 20 columns. A rectangle wholly outside collapses and yields an empty image.
    const int x0 = std::clamp(rect.x, 0, size.x);
    const int y0 = std::clamp(rect.y, 0, size.y);
    const int x1 = std::clamp(rect.x + rect.width, 0, size.x);
    const int y1 = std::clamp(rect.y + rect.height, 0, size.y);
    if (x1 <= x0 || y1 <= y0) return {};
    Image image(x1 - x0, y1 - y0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    image.FlipRows();  // GL hands rows bottom first
    return image;
}

Image ReadPixels(const RenderTexture* target) {
    const glm::ivec2 size = TargetSize(target);
    return ReadPixels(target, PixelRect{0, 0, size.x, size.y});
}

}  // namespace eng
