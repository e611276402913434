#pragma once
// How much of where a makeup item may go is painted, read back from the graphics card: the
// painted opacity summed over the layer, as a share of the item's own opacity (its stencil)
// summed over the same texels. Paint never lands outside the stencil, so the share runs from 0
// (nothing painted) to 1 (the whole shape painted at full strength). Slow (two read-backs): for
// the end of a phase and for tests, not for every frame.

#include <memory>
#include <optional>

#include "engine/render/image.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace kurlos {

// The texture drawn into a render texture of the given size and read back (row 0 is v = 1);
// none without a graphics context.
std::optional<eng::Image> ReadTexturePixels(const std::shared_ptr<eng::Texture>& texture, int width,
                                            int height);

// 0 without a stencil, or when either cannot be read.
float StencilCoverage(const eng::RenderTexture& paint, const std::shared_ptr<eng::Texture>& stencil);

}  // namespace kurlos
