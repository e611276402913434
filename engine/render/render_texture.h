#pragma once
// Render textures: textures that cameras and full-texture passes draw into (canvases, the selfie,
// makeup layers). Their texels keep GL's order, so texture coordinates address them exactly as they
// address loaded pictures; ReadBack() returns them upright like any texture.
// A render texture made without a context only remembers its size; its storage appears on first use.
// A multisampled one draws into multisampled buffers and resolves them into its texture on
// Resolve() (ReadBack and ReadPixels resolve by themselves); sample it only after resolving.

#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/texture.h"

namespace eng {

enum class DepthBuffer { None, Depth24 };

class RenderTexture final : public Texture {
    KURLOS_OBJECT(RenderTexture, Texture)

public:
    static std::shared_ptr<RenderTexture> Create(int width, int height, DepthBuffer depth = DepthBuffer::None,
                                                 TextureFilter filter = TextureFilter::Bilinear);
    ~RenderTexture() override;

    DepthBuffer Depth() const { return depth; }
    // Asks for this many samples per pixel, capped at what the platform offers (GL_MAX_SAMPLES);
    // 1 draws straight into the texture. Drops the contents.
    void SetSamples(int samples);
    // The samples drawing uses: the request, capped once the framebuffer exists.
    int Samples() const { return samples; }
    // Copies the multisampled buffers into the texture; nothing to do with one sample.
    void Resolve() const;
    // The framebuffer that holds the texture: what reads and copies take pixels from after Resolve().
    GLuint ResolvedFramebuffer() const;
    // Drops the contents.
    void Resize(int width, int height);

    // Makes this the draw target with a viewport over all of it; false without a context or when the
    // framebuffer cannot be completed (logged once).
    bool BindAsTarget() const;
    // The framebuffer object, creating it; 0 without a context.
    GLuint Framebuffer() const;

    Image ReadBack() const override;

private:
    RenderTexture() = default;
    bool EnsureFramebuffer() const;

    void DropStorage();

    DepthBuffer depth = DepthBuffer::None;
    mutable int samples = 1;
    mutable gl::Name framebuffer;  // drawn into: the texture, or the multisampled buffers
    mutable gl::Name depthBuffer;
    mutable gl::Name colourBuffer;        // multisampled only
    mutable gl::Name resolveFramebuffer;  // multisampled only: holds the texture
    mutable bool reportedIncomplete = false;
};

// Draw target helpers shared by cameras, passes and readback: null means the screen.
bool BindTarget(const RenderTexture* target);
glm::ivec2 TargetSize(const RenderTexture* target);
void ClearTarget(const RenderTexture* target, const glm::vec4& color, bool clearColor = true,
                 bool clearDepth = true);

}  // namespace eng
