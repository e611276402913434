/*
 * Binds the palette's settings to their data names and evaluates the reset curve by linear
 * interpolation, holding the end values outside its points.
 */
#include "game/ui/color_palette/color_palette_settings.h"

#include <algorithm>

namespace kurlos {

KURLOS_REGISTER(ColorPaletteSettings)

void ColorPaletteSettings::Describe(eng::Fields<ColorPaletteSettings>& f) {
    f("colorPaletteItemTemplate", &ColorPaletteSettings::colorPaletteItemTemplate);
    f("snapDuration", &ColorPaletteSettings::snapDuration);
    f("stopInertiaAtVelocity", &ColorPaletteSettings::stopInertiaAtVelocity);
    f("decelerationRate", &ColorPaletteSettings::decelerationRate);
    f("resetSpeedMultiplier", &ColorPaletteSettings::resetSpeedMultiplier);
    f("resetSpedOverDistanceCurve", &ColorPaletteSettings::resetSpedOverDistanceCurve);
    f("itemChangeSFX", &ColorPaletteSettings::itemChangeSFX);
    f("itemChangeHaptic", &ColorPaletteSettings::itemChangeHaptic);
}

float ColorPaletteSettings::ResetSpeedOverDistanceCurve(float fraction) const {
    const auto& curve = resetSpedOverDistanceCurve;
    if (curve.empty()) return 1.0f;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (fraction <= curve.front().x) return curve.front().y;
    // Relies on points in ascending x. Between (0, 0.5) and (0.5, 1.5) a fraction of 0.25 gives
    // 1.0. Where two points share an x, the first answers at that x and the second begins the next
    // segment, so the speed jumps there.
    for (size_t i = 1; i < curve.size(); ++i) {
        const glm::vec2 a = curve[i - 1], b = curve[i];
        if (fraction <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (fraction - a.x) / (b.x - a.x) : b.y;
    }
    return curve.back().y;
}

}  // namespace kurlos
