#pragma once
// A pose for the main camera: world position, rotation as Euler angles in degrees, and a field of
// view (0 or less keeps the camera's own).

#include <glm/vec3.hpp>

#include "engine/core/fields.h"

namespace kurlos {

struct ZoomData {
    glm::vec3 Position{0.0f};
    glm::vec3 Rotation{0.0f};
    float FieldOfView = 0.0f;

    static void Describe(eng::Fields<ZoomData>& f) {
        f("Position", &ZoomData::Position);
        f("Rotation", &ZoomData::Rotation);
        f("FieldOfView", &ZoomData::FieldOfView);
    }
};

}  // namespace kurlos
