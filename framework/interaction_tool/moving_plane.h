#pragma once
// The plane the tool's point slides on, and where a ray through the finger meets it.

#include <optional>

#include <glm/glm.hpp>

#include "framework/interaction_tool/interaction_tool_settings.h"

namespace eng {
class Camera;
}

namespace kurlos {

struct MovingPlane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit length
    glm::vec3 point{0.0f};

    // The plane the settings ask for; a camera plane faces `camera` (none: the origin, facing up).
    static MovingPlane From(const InteractionToolBehaviourSettings& settings, const eng::Camera* camera);

    // Where the ray meets the plane in front of its origin; nothing when it runs parallel to the
    // plane or the plane lies behind it.
    std::optional<glm::vec3> Meet(const glm::vec3& origin, const glm::vec3& direction) const;
};

}  // namespace kurlos
