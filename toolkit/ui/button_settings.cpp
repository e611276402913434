/*
 * Describes the button settings by name, so each tunable value has a field entry.
 */
#include "toolkit/ui/button_settings.h"

namespace kurlos {

KURLOS_REGISTER(ButtonSettings)

void ButtonSettings::Describe(eng::Fields<ButtonSettings>& f) {
    // Added to the rest scale, not multiplied: 0.15 on a rest scale of 1 can reach no more than
    // 1.15.
    f("punchStrength", &ButtonSettings::punchStrength);
    f("punchDuration", &ButtonSettings::punchDuration);
    f("punchVibrato", &ButtonSettings::punchVibrato);
    f("punchElasticity", &ButtonSettings::punchElasticity);
    f("wobbleDuration", &ButtonSettings::wobbleDuration);
    f("wobbleScaleUp", &ButtonSettings::wobbleScaleUp);
    f("wobbleOnceDuration", &ButtonSettings::wobbleOnceDuration);
    f("wobbleOnceScaleUp", &ButtonSettings::wobbleOnceScaleUp);
    // The scale a single wobble starts from, before it rises to wobbleOnceScaleUp and settles at
    // rest.
    f("wobbleOnceScaleDown", &ButtonSettings::wobbleOnceScaleDown);
    f("pressHaptic", &ButtonSettings::pressHaptic);
    f("pressSFX", &ButtonSettings::pressSFX);
}

}  // namespace kurlos
