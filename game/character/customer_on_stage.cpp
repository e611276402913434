#include "game/character/customer_on_stage.h"

namespace kurlos {

KURLOS_REGISTER(CustomerOnStage)

void CustomerOnStage::LateUpdate() {
    Character* character = GetComponent<Character>();
    if (!character) return;
    MixerCharacter* current = character->GetMixerCharacter();
    if (current == staged.Get()) return;
    staged = current;
    if (!current) return;
    // A fresh start of the loop, so that it bakes the new customer's head in her idle pose.
    character->StopIdleBlink();
    character->ResetPosition();
    if (character->IsRevenge()) {
        character->StartRevengeIdleBlink();
    } else {
        character->StartIdleBlink();
    }
}

}  // namespace kurlos
