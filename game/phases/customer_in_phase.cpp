/*
 * Puts the character at the scene's holder, starts her walk as a sequence of her own and ends
 * after a fixed wait, using the references InjectFromBB fetched.
 */
#include "game/phases/customer_in_phase.h"

#include "game/phases/customer_visit_rules.h"
#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(CustomerInPhaseSettings)
KURLOS_REGISTER(CustomerInPhase)

void CustomerInPhase::InjectFromBB() {
    character = BB().Get<Character>();
    scene = BB().Get<CustomerScene>();
    lvlCData = BB().Get<LvlCData>();
    level = BB().Get<KurlosLevel>();
}

bool CustomerInPhase::ShouldSkipPhase() {
    // Without a LvlC the level counts as 1.
    return SkipsCustomerArrival(LvlC() ? LvlC()->GetDisplayableCurrentLevel() : 1, lvlCData.Get());
}

eng::Sequence CustomerInPhase::OnEnter() {
    if (character && scene) {
        character->SetOnScene(scene->CharacterHolder.Get());
        const bool revenge = level && level->RevengeLevel;
        character->StartSequence(revenge ? character->WalkInRevenge() : character->WalkIn());
    }
    // Waits even when character or scene is unset, so the phase keeps its length.
    co_await eng::Wait::Seconds(SettingsOrDefault(CustomerInPhaseSettings::GlobalInstance()).waitTime);
}

}  // namespace kurlos
