/*
 * Registers the sandbox settings type and pairs each text key with the member it stands for.
 */
#include "game/sandbox/kurlo_sandbox_settings.h"

namespace kurlos {

KURLOS_REGISTER(KurloSandboxSettings)

void KurloSandboxSettings::Describe(eng::Fields<KurloSandboxSettings>& f) {
    using S = KurloSandboxSettings;
    // The key is a separate string, so renaming a member does not rename its key, and a new member
    // needs its own line.
    f("Customer", &S::Customer);
    f("Clusters", &S::Clusters);
    f("Comb", &S::Comb);
    f("ToolBehaviour", &S::ToolBehaviour);
    f("Interface", &S::Interface);
    f("Pose", &S::Pose);
    f("Facing", &S::Facing);
    f("HideHair", &S::HideHair);
    f("BrushRadius", &S::BrushRadius);
    f("AimOffset", &S::AimOffset);
    f("FrontCamera", &S::FrontCamera);
    f("LeftCamera", &S::LeftCamera);
    f("RightCamera", &S::RightCamera);
    f("FieldOfView", &S::FieldOfView);
}

}  // namespace kurlos
