/*
 * Turns the behaviour settings into a plane with a unit normal, then intersects rays with it to
 * find a point for the tool.
 */
#include "framework/interaction_tool/moving_plane.h"

#include <cmath>
#include <limits>

#include "engine/render/camera.h"

namespace kurlos {

MovingPlane MovingPlane::From(const InteractionToolBehaviourSettings& settings, const eng::Camera* camera) {
    MovingPlane plane;
    switch (settings.movingPlane) {
        case MovingPlaneType::Table:
            plane.normal = glm::vec3(0.0f, 1.0f, 0.0f);
            plane.point = glm::vec3(0.0f, settings.movingPlaneTableHeight, 0.0f);
            break;
        case MovingPlaneType::Custom:
            plane.normal = settings.customMovingPlaneNormal;
            plane.point = settings.customMovingPlanePoint;
            break;
        case MovingPlaneType::Camera:
            if (camera) {
                const eng::SceneObject& eye = camera->Owner();
                // The normal points back at the camera, and the plane stands the set distance
                // ahead of it, square to its view.
                plane.normal = -eye.Forward();
                plane.point = eye.Position() + eye.Forward() * settings.movingPlaneCameraDistance;
            }
            break;
    }
    // Custom normals may have any length, so they are scaled to one here; a zero normal falls back
    // to straight up instead of dividing by zero.
    const float length = glm::length(plane.normal);
    plane.normal = length > 0.0f ? plane.normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    return plane;
}

std::optional<glm::vec3> MovingPlane::Meet(const glm::vec3& origin, const glm::vec3& direction) const {
    const float facing = glm::dot(normal, direction);
    if (std::abs(facing) < std::numeric_limits<float>::epsilon()) return std::nullopt;
    // Counted in lengths of direction. From height 3.9 straight down to a plane at 1.9, it is -2 /
    // -1 = 2.
    const float distance = glm::dot(point - origin, normal) / facing;
    if (!(distance > 0.0f)) return std::nullopt;
    return origin + direction * distance;
}

}  // namespace kurlos
