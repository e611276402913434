#pragma once
// The render queue: the frame's draw items, drawn per camera. Rigid items wholly outside the camera's
// view are left out. Opaque items go first, near to far, then transparent ones far to near; within
// each, a material's queue number comes first. Skinned items carry their skin matrices (bone world * inverse
// bind), which already place them in the world; their world matrix then only orders them.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <span>
#include <vector>

#include "engine/render/camera_view.h"
#include "engine/render/light_groups.h"

namespace eng {

class Mesh;
class Material;

struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    glm::mat4 world{1.0f};
    std::span<const glm::mat4> skin;  // must stay valid until Render returns
    std::uint32_t layer = 0;          // 0..31, tested against the camera's culling mask
};

struct RenderStats {
    int drawCalls = 0;
    int culled = 0;       // left out by the culling mask
    int outsideView = 0;  // left out because they lie outside the view volume
};

class RenderQueue {
public:
    void Clear() { items.clear(); }
    void Add(const DrawItem& item);
    const std::vector<DrawItem>& Items() const { return items; }
    // Indices into Items() in the order the last Render drew them.
    const std::vector<std::uint32_t>& DrawOrder() const { return order; }

    // Clears as the camera asks and draws its items into its target; a no-op without a context.
    RenderStats Render(const CameraView& camera, const LightSetup& light, float time = 0.0f);

private:
    std::vector<DrawItem> items;
    std::vector<std::uint32_t> order;  // reused between frames
    std::vector<float> depth;
    std::vector<float> bones;
    const Mesh* lastOverBoned = nullptr;
};

}  // namespace eng
