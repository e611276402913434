#pragma once
// The screen of the kurlo selection: the strip of clusters that fit the place being filled.

#include "framework/ui/phase_screen.h"
#include "game/phases/kurlos_cluster_selector.h"

namespace kurlos {

class KurlosSelectionScreen : public PhaseScreen {
    KURLOS_COMPONENT(KurlosSelectionScreen, PhaseScreen)
public:
    eng::Ref<::kurlos::KurlosClusterSelector> KurlosClusterSelector;

    static void Describe(eng::Fields<KurlosSelectionScreen>& f) {
        f("KurlosClusterSelector", &KurlosSelectionScreen::KurlosClusterSelector);
    }
};

}  // namespace kurlos
