#pragma once
// The accessories tool's settings (shared with the hair colouring tool): the item tools' feedback
// plus the particles a revenge customer's choices sparkle with.

#include <string>

#include "game/tools/piece_tool.h"

namespace kurlos {

class AccessoriesToolSettings : public PhaseSpecificToolSettings<AccessoriesToolSettings> {
    KURLOS_OBJECT(AccessoriesToolSettings, PhaseSpecificToolSettingsBase)

public:
    std::string revengeParticles;  // particle template address

    const std::string& RevengeParticles() const { return revengeParticles; }

    static void Describe(eng::Fields<AccessoriesToolSettings>& f) {
        f("revengeParticles", &AccessoriesToolSettings::revengeParticles);
    }
};

}  // namespace kurlos
