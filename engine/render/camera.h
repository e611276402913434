#pragma once
// A camera in the scene. It looks along its object's Forward() (+Z) with Up() up; since the world is
// right-handed, its local +X shows on the left of the picture, so screen-space work goes through
// the conversions here rather than through Right(). Enabled cameras render every frame in Depth order
// into their target (the screen when none); Render() draws once on demand, enabled or not.
// Screen points are pixels of the target with the origin at the top-left, as pointer input gives them.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/camera_view.h"

namespace eng {

class RenderTexture;

struct CameraRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera final : public Component {
    KURLOS_COMPONENT(Camera, Component)

public:
    float FieldOfView = 60.0f;  // vertical, degrees
    float NearClip = 0.1f;
    float FarClip = 100.0f;
    bool Orthographic = false;
    float OrthographicSize = 5.0f;  // half the view's height in world units
    ClearMode Clear = ClearMode::Color;
    glm::vec4 BackgroundColor{0.98f, 0.89f, 0.86f, 1.0f};
    std::uint32_t CullingMask = ~0u;
    float Depth = 0.0f;                            // lower renders first
    glm::vec4 Viewport{0.0f, 0.0f, 1.0f, 1.0f};    // normalized x, y (from the bottom), width, height
    std::shared_ptr<RenderTexture> TargetTexture;  // null: the screen

    // Pixel size of the target and of the viewport within it; zero without a context for the screen.
    glm::ivec2 TargetSize() const;
    glm::vec2 ViewportSize() const;
    float Aspect() const;
    CameraView View() const;

    // Renders the world through this camera into its target now.
    void Render();

    CameraRay ScreenPointToRay(glm::vec2 screen) const;
    // x, y: target pixels from the top-left; z: distance in front of the camera along Forward().
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    static void Describe(Fields<Camera>& f);

private:
    glm::mat4 ViewProjection() const;
};

}  // namespace eng

KURLOS_ENUM_NAMES(eng::ClearMode, {"Color", eng::ClearMode::Color}, {"DepthOnly", eng::ClearMode::DepthOnly},
                  {"Nothing", eng::ClearMode::Nothing})
