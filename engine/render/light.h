#pragma once
// A directional key light with its fill light and sky/ground ambient, belonging to a named group (the
// gameplay lights, the selfie's photo lights, ...). The light travels along its object's Forward(). Of the
// lights that are active, enabled and in a switched-on group, the one with the highest Priority lights the
// scene; among equals the one enabled last, so lights switched on for a moment take over.

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/render/light_groups.h"

namespace eng {

class Light final : public Component {
    KURLOS_COMPONENT(Light, Component)

public:
    std::string Group = "Default";
    glm::vec3 Color = LightGroups::Default().color;
    float Intensity = 1.0f;
    glm::vec3 Ambient = LightGroups::Default().ambient;
    glm::vec3 GroundAmbient = LightGroups::Default().groundAmbient;
    // A soft second light with no ramp, travelling along FillDirection (world space).
    glm::vec3 Fill = LightGroups::Default().fillColor;
    glm::vec3 FillDirection = LightGroups::Default().fillDirection;
    int Priority = 0;

    LightSetup Setup() const;

    static void Describe(Fields<Light>& f);
};

}  // namespace eng
