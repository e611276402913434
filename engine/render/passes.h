#pragma once
// Full-texture shader passes: one full-screen triangle drawn with a material into a render texture
// (or the screen). Painting, clearing, layer compositing and copies are all made of these.

#include <memory>

namespace eng {

class Material;
class RenderTexture;
class Texture;

// A part of a target, in its pixels from the bottom-left (like texture coordinates): a pass given
// one draws only there and leaves the rest of the target as it was.
struct PassRegion {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Draws the material over the whole target once (or over `region` of it). Depth is ignored and nothing is
// culled; blending is the material's. False without a context or when the shader does not compile.
bool DrawFullScreen(const Material& material, const RenderTexture* target,
                    const PassRegion* region = nullptr);

// Draws `source` into `target` through `material` (which receives it as "_MainTex"), or copies it
// unchanged when no material is given. The source may not be the target itself.
bool Blit(const std::shared_ptr<Texture>& source, const RenderTexture* target, Material* material = nullptr,
          const PassRegion* region = nullptr);

}  // namespace eng
