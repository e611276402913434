#pragma once
// Blends one hair material towards another the way the colour change does: the toon shader's
// colours step by step at 8 bits a channel (so a blend lands on the colours a texture could hold),
// its rim as a plain number.

#include <array>
#include <string_view>

#include "engine/render/material.h"

namespace kurlos {

class HairMaterialLerp {
public:
    static constexpr std::array<std::string_view, 4> colorFields{"_Color", "_DetailColor", "_ShadowColor",
                                                                 "_RimColor"};
    static constexpr std::array<std::string_view, 2> floatFields{"_RimPower", "_RimStrength"};

    // Writes into `current` the blend of `start` and `end` at `progress` (clamped to 0..1).
    static void LerpMaterial(eng::Material& current, const eng::Material& start, const eng::Material& end,
                             float progress);
    // One channel (0..1) at 8 bits: both ends to whole steps, blended, truncated to a whole step.
    static float LerpChannel(float from, float to, float progress);
};

}  // namespace kurlos
