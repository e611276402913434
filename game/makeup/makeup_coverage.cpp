/*
 * Measures how fully a layer is painted by reading two textures back from the graphics card and
 * summing their alpha. The stencil is first redrawn at the paint's size, so the two images can be
 * compared texel by texel.
 */
#include "game/makeup/makeup_coverage.h"

#include <algorithm>

#include "engine/render/graphics_context.h"
#include "engine/render/passes.h"
#include "engine/render/render_texture_pool.h"

namespace kurlos {

std::optional<eng::Image> ReadTexturePixels(const std::shared_ptr<eng::Texture>& texture, int width,
                                            int height) {
    if (!texture || !eng::GraphicsContext::Current() || width <= 0 || height <= 0) return std::nullopt;
    eng::TemporaryRenderTexture target(width, height, eng::DepthBuffer::None, eng::TextureFilter::Bilinear);
    if (!eng::Blit(texture, target.operator->())) return std::nullopt;
    return target->ReadBack();
}

float StencilCoverage(const eng::RenderTexture& paint, const std::shared_ptr<eng::Texture>& stencil) {
    const std::optional<eng::Image> shape = ReadTexturePixels(stencil, paint.Width(), paint.Height());
    if (!shape) return 0.0f;
    const eng::Image painted = paint.ReadBack();
    if (painted.width != shape->width || painted.height != shape->height) return 0.0f;
    double allowed = 0.0, covered = 0.0;
    for (int y = 0; y < shape->height; ++y)
        for (int x = 0; x < shape->width; ++x) {
            // The smaller alpha counts, so paint can't score above its stencil: with stencil 200
            // and paint 50 the texel gives 50 of 200, a quarter.
            const int a = shape->At(x, y).a;
            allowed += a;
            covered += std::min<int>(a, painted.At(x, y).a);
        }
    // A fully transparent stencil would otherwise divide by zero.
    return allowed > 0.0 ? static_cast<float>(covered / allowed) : 0.0f;
}

}  // namespace kurlos
