#pragma once
// Flashes the screen and waits until it is fully covered; the fade-out goes on while the phase
// starts its own work.

#include <memory>

#include "framework/transitions/flash_effect_settings.h"
#include "framework/transitions/transition.h"

namespace kurlos {

class FlashEffectTransition : public ITransition {
    KURLOS_OBJECT(FlashEffectTransition, ITransition)
public:
    bool OverrideDefaults = false;
    // Inline ({...}) or a settings file's address; used only with OverrideDefaults.
    std::shared_ptr<FlashEffectSettings> Settings;

    eng::Sequence GetTransitionSequence() override;

    static void Describe(eng::Fields<FlashEffectTransition>& f) {
        f("OverrideDefaults", &FlashEffectTransition::OverrideDefaults);
        f("Settings", &FlashEffectTransition::Settings);
    }
};

}  // namespace kurlos
