#pragma once
// The hairstyle tool's settings: the item tools' feedback plus the particles a revenge customer's
// choices sparkle with.

#include <string>

#include "game/tools/piece_tool.h"

namespace kurlos {

class HairstyleToolSettings : public PhaseSpecificToolSettings<HairstyleToolSettings> {
    KURLOS_OBJECT(HairstyleToolSettings, PhaseSpecificToolSettingsBase)

public:
    std::string revengeParticles;  // particle template address

    const std::string& RevengeParticles() const { return revengeParticles; }

    static void Describe(eng::Fields<HairstyleToolSettings>& f) {
        f("revengeParticles", &HairstyleToolSettings::revengeParticles);
    }
};

}  // namespace kurlos
