#include "game/phases/customer_out_phase.h"

#include "game/phases/customer_visit_rules.h"
#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(CustomerOutPhaseSettings)
KURLOS_REGISTER(CustomerOutPhase)

void CustomerOutPhase::InjectFromBB() {
    character = BB().Get<Character>();
    scene = BB().Get<CustomerScene>();
    screen = BB().Get<CustomerScreen>();
    lvlCData = BB().Get<LvlCData>();
    level = BB().Get<KurlosLevel>();
}

bool CustomerOutPhase::ShouldSkipPhase() {
    return SkipsCustomerDeparture(level.Get(), lvlCData.Get());
}

eng::Sequence CustomerOutPhase::OnEnter() {
    if (character && scene) {
        character->SetOnScene(scene->CharacterHolder.Get());
        if (level && level->RevengeLevel) {
            character->StartSequence(character->WalkOutRevenge());
            if (screen && !screen->AngryParticlesRevenge.empty())
                character->AddRevengeAngryCustomerParticles(screen->AngryParticlesRevenge);
        } else {
            character->StartSequence(character->WalkOut());
        }
        character->RemoveRevengeHairAccessories();
        character->RemoveRevengeHairAccessoriesObjects();
        character->RemoveRevengeJewelleryObjects();
    }
    co_await eng::Wait::Seconds(SettingsOrDefault(CustomerOutPhaseSettings::GlobalInstance()).waitTime);
}

eng::Sequence CustomerOutPhase::OnExit() {
    if (character) character->RemoveRevengeAngryCustomerParticles();
    co_return;
}

}  // namespace kurlos
