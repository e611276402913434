#pragma once
// Turns its object to face a world point when it is created: cameras and lights in data files are
// placed by eye and target rather than by angles nobody can read.

#include "engine/core/component.h"

namespace eng {

class LookAt final : public Component {
    KURLOS_COMPONENT(LookAt, Component)
public:
    glm::vec3 Target{0.0f};
    glm::vec3 Up{0.0f, 1.0f, 0.0f};

    static void Describe(Fields<LookAt>& f) {
        f("Target", &LookAt::Target);
        f("Up", &LookAt::Up);
    }

protected:
    void Awake() override { Owner().LookAt(Target, Up); }
};

}  // namespace eng
