#pragma once
// Full-texture shader passes: one full-screen triangle drawn with a material into a render texture
// (or the screen). Painting, clearing, layer compositing and copies are all made of these.

#include <memory>

namespace eng {

class Material;
class RenderTexture;
class Texture;

// Draws the material over the whole target once. Depth is ignored and nothing is culled; blending is
// the material's. False without a context or when the shader does not compile.
bool DrawFullScreen(const Material& material, const RenderTexture* target);

// Draws `source` into `target` through `material` (which receives it as "_MainTex"), or copies it
// unchanged when no material is given. The source may not be the target itself.
bool Blit(const std::shared_ptr<Texture>& source, const RenderTexture* target, Material* material = nullptr);

}  // namespace eng
