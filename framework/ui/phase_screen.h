#pragma once
// A screen that belongs to level phases: its phase component shows it with the phase and hides it
// with the phase. Every phase screen of the game derives from this.

#include "framework/levels/phase_component_controller.h"
#include "toolkit/ui/ui_screen.h"

namespace kurlos {

class PhaseScreen : public UIScreen, public IPhaseComponentController {
    KURLOS_COMPONENT(PhaseScreen, UIScreen)

public:
    void Enable() override { SetActive(true); }
    void Disable() override { SetActive(false); }
};

}  // namespace kurlos
