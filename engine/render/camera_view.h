#pragma once
// What one camera render needs: view and projection, where it draws, what it clears and which layers
// it sees. Cameras look down their local -Z axis with +Y up (the GL convention).

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace eng {

class RenderTexture;

enum class ClearMode { Color, DepthOnly, Nothing };

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    ClearMode clear = ClearMode::Color;
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    const RenderTexture* target = nullptr;       // null: the screen
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // normalized x, y, width, height of the target
    std::uint32_t cullingMask = ~0u;             // bit n lets layer n through

    // cameraWorld places the camera; fovY in degrees; aspect = width / height of the viewport.
    static CameraView Perspective(const glm::mat4& cameraWorld, float fovYDegrees, float aspect,
                                  float nearPlane, float farPlane);
    // halfHeight: half the view's height in world units.
    static CameraView Orthographic(const glm::mat4& cameraWorld, float halfHeight, float aspect,
                                   float nearPlane, float farPlane);
};

}  // namespace eng
