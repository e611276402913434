#pragma once
// The screen over the kurlo drawing and straightening: a bar that fills as the customer's
// clusters are finished, counting the clusters of every camera position.

#include "framework/ui/phase_screen.h"
#include "framework/ui/progress_bar.h"

namespace kurlos {

class KurlosScreen : public PhaseScreen {
    KURLOS_COMPONENT(KurlosScreen, PhaseScreen)
public:
    eng::Ref<::kurlos::ProgressBar> ProgressBar;

    // Animates the fill to the fraction (0 to 1).
    void SetProgress(float progress);
    void ResetProgress();

    static void Describe(eng::Fields<KurlosScreen>& f);
};

}  // namespace kurlos
