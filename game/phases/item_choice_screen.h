#pragma once
// The screen of an item-choosing styling phase: the phase's item strip and, when the scene does not
// publish them on their own, the confirm/reset controls. Shown and hidden with its phase.

#include "framework/ui/confirm_cancel_controls.h"
#include "framework/ui/phase_screen.h"
#include "game/ui/selectors/kurlos_selector.h"

namespace kurlos {

class ItemChoiceScreen : public PhaseScreen {
    KURLOS_COMPONENT(ItemChoiceScreen, PhaseScreen)

public:
    eng::Ref<KurlosSelector> Selector;
    eng::Ref<ConfirmCancelControls> Controls;

    static void Describe(eng::Fields<ItemChoiceScreen>& f) {
        f("Selector", &ItemChoiceScreen::Selector);
        f("Controls", &ItemChoiceScreen::Controls);
    }
};

}  // namespace kurlos
