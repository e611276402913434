/*
 * Plays the shared flash as a transition step and ends once the screen is covered.
 */
#include "framework/transitions/flash_effect_transition.h"

#include "engine/core/log.h"
#include "framework/transitions/flash_effect.h"

namespace kurlos {

KURLOS_REGISTER(FlashEffectTransition)

eng::Sequence FlashEffectTransition::GetTransitionSequence() {
    FlashEffect* flash = FlashEffect::Instance();
    if (!flash) {
        eng::Log::Warning("There is no flash effect to play a flash transition");
        co_return;
    }
    // With the override on but no Settings given, the global look is used.
    if (OverrideDefaults && Settings)
        co_await flash->FlashIn(*Settings);
    else
        co_await flash->FlashIn();
}

}  // namespace kurlos
