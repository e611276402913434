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
    rotationTool = BB().Get<RotationTool>();
}

bool CustomerOutPhase::ShouldSkipPhase() {
    return SkipsCustomerDeparture(level.Get(), lvlCData.Get());
}

eng::Sequence CustomerOutPhase::OnEnter() {
    if (rotationTool && character) {
        MixerCharacter* customer = character->GetMixerCharacter();
        rotationTool->SetEnabled(true);
        rotationTool->SetRotationTarget(customer ? &customer->Owner() : nullptr, true);
        rotationTool->ResetRotationInstant();
    }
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

void CustomerOutPhase::OnPhaseReset() {
    if (!rotationTool) return;
    rotationTool->SetRotationTarget(nullptr, true);
    rotationTool->SetEnabled(false);
}

eng::Sequence CustomerOutPhase::OnExit() {
    if (character) character->RemoveRevengeAngryCustomerParticles();
    co_return;
}

}  // namespace kurlos
