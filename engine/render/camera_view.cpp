/*
 * Builds the view and projection matrices of a CameraView from a camera's world matrix; both
 * factories share FromWorld and differ only in the projection.
 */
#include "engine/render/camera_view.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {
namespace {

CameraView FromWorld(const glm::mat4& cameraWorld) {
    CameraView view;
    // The view matrix takes world space to camera space, hence the inverse; cameraWorld must be
    // invertible.
    view.view = glm::inverse(cameraWorld);
    view.position = glm::vec3(cameraWorld[3]);
    return view;
}

}  // namespace

CameraView CameraView::Perspective(const glm::mat4& cameraWorld, float fovYDegrees, float aspect,
                                   float nearPlane, float farPlane) {
    CameraView view = FromWorld(cameraWorld);
    // The clamp keeps tan(fov / 2) finite and above zero, and the aspect floor avoids a division
    // by zero.
    view.projection = glm::perspective(glm::radians(std::clamp(fovYDegrees, 1.0f, 179.0f)),
                                       std::max(aspect, 1e-4f), nearPlane, farPlane);
    return view;
}

CameraView CameraView::Orthographic(const glm::mat4& cameraWorld, float halfHeight, float aspect,
                                    float nearPlane, float farPlane) {
    CameraView view = FromWorld(cameraWorld);
    const float halfWidth = halfHeight * std::max(aspect, 1e-4f);
    view.projection = glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
    return view;
}

}  // namespace eng
