#pragma once
// The accessories tool's feedback (particles, sound, haptic), which the hair colouring tool
// shares, plus the angry sparks a revenge customer's accessories give off.

#include <string>

#include "game/tools/piece_tool.h"

namespace kurlos {

class AccessoriesToolSettings : public PhaseSpecificToolSettings<AccessoriesToolSettings> {
    KURLOS_OBJECT(AccessoriesToolSettings, PhaseSpecificToolSettingsBase)

public:
    std::string revengeParticles;  // template address

    static void Describe(eng::Fields<AccessoriesToolSettings>& f) {
        f("revengeParticles", &AccessoriesToolSettings::revengeParticles);
    }
};

}  // namespace kurlos
