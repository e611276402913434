/*
 * Ties each setting's string key to its member, so a new setting needs a member in the header and
 * an entry here.
 */
#include "game/character/character_settings.h"

namespace kurlos {

KURLOS_REGISTER(CharacterSettings)

void CharacterSettings::Describe(eng::Fields<CharacterSettings>& f) {
    // The strings match the keys in the authored JSON; a member can be renamed freely as long as
    // its string stays the same.
    f("idleLoopMinWaitTime", &CharacterSettings::idleLoopMinWaitTime);
    f("idleLoopMaxWaitTime", &CharacterSettings::idleLoopMaxWaitTime);
    f("animationCoolDownMaxTime", &CharacterSettings::animationCoolDownMaxTime);
    f("animationCoolDownMinTime", &CharacterSettings::animationCoolDownMinTime);
    f("inGameAnimations", &CharacterSettings::inGameAnimations);
    f("inGameRevengeAnimations", &CharacterSettings::inGameRevengeAnimations);
    f("narrativeAntagonistRevengeAnimations", &CharacterSettings::narrativeAntagonistRevengeAnimations);
    f("narrativeProtagonistFemaleRevengeAnimations",
      &CharacterSettings::narrativeProtagonistFemaleRevengeAnimations);
    f("narrativeProtagonistMaleAnimations", &CharacterSettings::narrativeProtagonistMaleAnimations);
}

}  // namespace kurlos
