#pragma once
// Borrowed render textures: a paint stroke or a selfie takes one for a moment and gives it back, and
// the next request of the same size gets the same storage instead of a new allocation.

#include <memory>

#include "engine/render/render_texture.h"

namespace eng {

class RenderTexturePool {
public:
    // A free texture of exactly this kind, or a new one. Its contents are whatever was left in it.
    static std::shared_ptr<RenderTexture> Get(int width, int height, DepthBuffer depth = DepthBuffer::None,
                                              TextureFilter filter = TextureFilter::Bilinear);
    static void Release(std::shared_ptr<RenderTexture> texture);
    static int FreeCount();
    static void Clear();
};

// Returns its texture to the pool when it goes out of scope.
class TemporaryRenderTexture {
public:
    TemporaryRenderTexture(int width, int height, DepthBuffer depth = DepthBuffer::None,
                           TextureFilter filter = TextureFilter::Bilinear)
        : texture(RenderTexturePool::Get(width, height, depth, filter)) {}
    ~TemporaryRenderTexture() { RenderTexturePool::Release(std::move(texture)); }
    TemporaryRenderTexture(const TemporaryRenderTexture&) = delete;
    TemporaryRenderTexture& operator=(const TemporaryRenderTexture&) = delete;

    RenderTexture* operator->() const { return texture.get(); }
    RenderTexture& operator*() const { return *texture; }
    const std::shared_ptr<RenderTexture>& Shared() const { return texture; }

private:
    std::shared_ptr<RenderTexture> texture;
};

}  // namespace eng
