#include "engine/render/light.h"

namespace eng {

KURLOS_REGISTER(Light)

void Light::Describe(Fields<Light>& f) {
    f("Group", &Light::Group);
    f("Color", &Light::Color);
    f("Intensity", &Light::Intensity);
    f("Ambient", &Light::Ambient);
    f("Priority", &Light::Priority);
}

LightSetup Light::Setup() const {
    LightSetup setup;
    setup.direction = Owner().Forward();
    setup.color = Color * Intensity;
    setup.ambient = Ambient;
    return setup;
}

}  // namespace eng
