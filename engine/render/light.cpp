/*
 * Registers the light component, lists its editable fields by name, and packs their current values
 * into a LightSetup on request.
 */
#include "engine/render/light.h"

namespace eng {

KURLOS_REGISTER(Light)

void Light::Describe(Fields<Light>& f) {
    f("Group", &Light::Group);
    f("Color", &Light::Color);
    f("Intensity", &Light::Intensity);
    f("Ambient", &Light::Ambient);
    f("GroundAmbient", &Light::GroundAmbient);
    f("Fill", &Light::Fill);
    f("FillDirection", &Light::FillDirection);
    f("Priority", &Light::Priority);
}

LightSetup Light::Setup() const {
    LightSetup setup;
    setup.direction = Owner().Forward();
    // Intensity scales only the key colour: (1, 0.5, 0.25) at intensity 2 gives (2, 1, 0.5).
    // Ambient and fill pass through unscaled.
    setup.color = Color * Intensity;
    setup.ambient = Ambient;
    setup.groundAmbient = GroundAmbient;
    setup.fillColor = Fill;
    setup.fillDirection = FillDirection;
    return setup;
}

}  // namespace eng
