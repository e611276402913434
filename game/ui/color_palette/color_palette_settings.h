#pragma once
// How the colour strip feels: its swatch template, the snap onto the nearest swatch, how a fling
// slows down and stops, the speed of the scroll back to her own colour, and the tick of each new
// colour under the cursor.

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "toolkit/core/settings_asset.h"
#include "toolkit/ui/ui_feedback.h"

namespace kurlos {

class ColorPaletteSettings : public SettingsAsset<ColorPaletteSettings> {
    KURLOS_OBJECT(ColorPaletteSettings, eng::Asset)

public:
    std::string colorPaletteItemTemplate;  // template address of one swatch
    float snapDuration = 0.25f;
    float stopInertiaAtVelocity = 60.0f;   // canvas units per second
    float decelerationRate = 0.1f;         // share of the speed kept after a second
    float resetSpeedMultiplier = 2400.0f;  // canvas units per second at a curve value of 1
    // (fraction of the way, speed factor) points, straight lines between them; empty reads as 1.
    std::vector<glm::vec2> resetSpedOverDistanceCurve;
    eng::Json itemChangeSFX;
    HapticType itemChangeHaptic = HapticType::Selection;

    const std::string& ColorPaletteItemTemplate() const { return colorPaletteItemTemplate; }
    // The reset's speed factor at `fraction` (0..1) of its way.
    float ResetSpeedOverDistanceCurve(float fraction) const;

    static void Describe(eng::Fields<ColorPaletteSettings>& f);
};

}  // namespace kurlos
