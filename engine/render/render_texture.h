#pragma once
// Render textures: textures that cameras and full-texture passes draw into (canvases, the selfie,
// makeup layers). Their texels keep GL's order, so texture coordinates address them exactly as they
// address loaded pictures; ReadBack() returns them upright like any texture.
// A render texture made without a context only remembers its size; its storage appears on first use.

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

    DepthBuffer depth = DepthBuffer::None;
    mutable gl::Name framebuffer;
    mutable gl::Name depthBuffer;
    mutable bool reportedIncomplete = false;
};

// Draw target helpers shared by cameras, passes and readback: null means the screen.
bool BindTarget(const RenderTexture* target);
glm::ivec2 TargetSize(const RenderTexture* target);
void ClearTarget(const RenderTexture* target, const glm::vec4& color, bool clearColor = true,
                 bool clearDepth = true);

}  // namespace eng
