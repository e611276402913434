/*
 * Keeps released render textures in one process-wide list, and takes a texture back out of it for
 * the next request whose size, depth buffer and filter all match; with no match, a new one is
 * created.
 */
#include "engine/render/render_texture_pool.h"

#include <vector>

namespace eng {
namespace {

constexpr std::size_t kMaxFree = 8;  // beyond this the oldest free texture is dropped

std::vector<std::shared_ptr<RenderTexture>>& FreeList() {
    static std::vector<std::shared_ptr<RenderTexture>> free;
    return free;
}

}  // namespace

std::shared_ptr<RenderTexture> RenderTexturePool::Get(int width, int height, DepthBuffer depth,
                                                      TextureFilter filter) {
    auto& free = FreeList();
    for (auto it = free.begin(); it != free.end(); ++it) {
        const auto& t = *it;
        if (t->Width() == width && t->Height() == height && t->Depth() == depth && t->Filter() == filter) {
            auto found = std::move(*it);
            free.erase(it);
            return found;
        }
    }
    return RenderTexture::Create(width, height, depth, filter);
}

void RenderTexturePool::Release(std::shared_ptr<RenderTexture> texture) {
    if (!texture) return;
    auto& free = FreeList();
    free.push_back(std::move(texture));
    // Releases append, so the front has waited longest: a ninth free texture pushes that one out,
    // and the count stays at eight.
    if (free.size() > kMaxFree) free.erase(free.begin());
}

int RenderTexturePool::FreeCount() {
    return static_cast<int>(FreeList().size());
}

void RenderTexturePool::Clear() {
    FreeList().clear();
}

}  // namespace eng
