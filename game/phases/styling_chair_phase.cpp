/*
 * Seats the customer, switches to the chair camera, then waits. A missing customer, chair or
 * camera address skips its own step but not the wait.
 */
#include "game/phases/styling_chair_phase.h"

#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(StylingChairPhaseSettings)
KURLOS_REGISTER(StylingChairPhase)

void StylingChairPhase::InjectFromBB() {
    character = BB().Get<Character>();
    chair = BB().Get<GameplayScene>();
}

eng::Sequence StylingChairPhase::OnEnter() {
    if (character && chair) character->SitInChair(chair->CharacterHolder.Get());
    if (ChairCamera.CameraAddress) ChairCamera.TurnOn();
    co_await eng::Wait::Seconds(SettingsOrDefault(StylingChairPhaseSettings::GlobalInstance()).waitTime);
}

}  // namespace kurlos
