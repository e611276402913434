/*
 * Passes progress to the bar, limited to 0 to 1, so 1.2 fills it as 1.0; without a bar nothing
 * happens.
 */
#include "game/phases/kurlos_screen.h"

#include <algorithm>

namespace kurlos {

KURLOS_REGISTER(KurlosScreen)

void KurlosScreen::Describe(eng::Fields<KurlosScreen>& f) {
    f("ProgressBar", &KurlosScreen::ProgressBar);
}

void KurlosScreen::SetProgress(float progress) {
    if (ProgressBar) ProgressBar->AnimateFill(std::clamp(progress, 0.0f, 1.0f));
}

void KurlosScreen::ResetProgress() {
    if (ProgressBar) ProgressBar->ResetProgress();
}

}  // namespace kurlos
