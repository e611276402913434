#pragma once
// The hair colouring phase's screen: the strip of colours and the confirm/reset controls whose
// confirm slot can also hold a rewarded-video button. The controls live on the screen's canvas,
// so they can only be reached while the screen is shown.

#include "framework/ui/phase_screen.h"
#include "framework/ui/rv_confirm_cancel_controls.h"
#include "game/ui/color_palette/color_palette_scroll.h"

namespace kurlos {

class HairColoringScreen : public PhaseScreen {
    KURLOS_COMPONENT(HairColoringScreen, PhaseScreen)

public:
    eng::Ref<ColorPaletteScroll> ColorPalette;
    eng::Ref<::kurlos::RVConfirmCancelControls> RVConfirmCancelControls;

    static void Describe(eng::Fields<HairColoringScreen>& f) {
        f("ColorPalette", &HairColoringScreen::ColorPalette);
        f("RVConfirmCancelControls", &HairColoringScreen::RVConfirmCancelControls);
    }
};

}  // namespace kurlos
