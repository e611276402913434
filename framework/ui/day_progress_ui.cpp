/*
 * Turns a level index within the day into a bar's fill and rings the level-complete feedback for
 * animated updates. The plain and the awaitable entry points both ring first and then call the
 * virtual update of the same form, so a kind of display only supplies the drawing. The bar kind
 * computes one fraction for both forms and either sets it or animates it.
 */
#include "framework/ui/day_progress_ui.h"

#include <cmath>

#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(DayProgressSettings)
KURLOS_REGISTER(ProgressBarDayProgressUI)

namespace {

void RingLevelComplete() {
    const DayProgressSettings& s = SettingsOrDefault(DayProgressSettings::GlobalInstance());
    UiFeedback::PlaySound(s.levelCompleteSFX);
    UiFeedback::PlayHaptic(s.levelCompleteHaptic);
}

bool IsEmpty(float fill) {
    // For fills from DayFill this means index 0 in practice: 1 level of 100 gives 0.01, far above
    // the tolerance.
    return std::abs(fill) < 1e-5f;
}

}  // namespace

void DayProgressUI::UpdateUIState(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay,
                                  bool animate) {
    if (animate) RingLevelComplete();
    UpdateState(currentLevelInDayIndex, currentDayIndex, levelCountInDay, animate);
}

eng::Sequence DayProgressUI::UpdateUIStateSequence(int currentLevelInDayIndex, int currentDayIndex,
                                                   int levelCountInDay, bool animate) {
    if (animate) RingLevelComplete();
    co_await UpdateStateSequence(currentLevelInDayIndex, currentDayIndex, levelCountInDay, animate);
}

float ProgressBarDayProgressUI::DayFill(int currentLevelInDayIndex, int levelCountInDay) {
    // Index 3 of 4 gives 0.75; without the casts integer division would give 0. A day with no
    // levels counts as empty instead of dividing by zero.
    return levelCountInDay > 0
               ? static_cast<float>(currentLevelInDayIndex) / static_cast<float>(levelCountInDay)
               : 0.0f;
}

void ProgressBarDayProgressUI::UpdateState(int currentLevelInDayIndex, int, int levelCountInDay,
                                           bool animate) {
    if (!Bar) return;
    const float fill = DayFill(currentLevelInDayIndex, levelCountInDay);
    if (!animate || IsEmpty(fill)) {
        Bar->Fill(fill);
        return;
    }
    // Unlike AnimateFillSequence, this call neither runs the bar's haptic pulse nor applies its
    // configured ease.
    Bar->AnimateFill(fill);
}

eng::Sequence ProgressBarDayProgressUI::UpdateStateSequence(int currentLevelInDayIndex, int,
                                                            int levelCountInDay, bool animate) {
    if (!Bar) co_return;
    const float fill = DayFill(currentLevelInDayIndex, levelCountInDay);
    // Here the sequence ends without waiting for a tween, so an awaiting caller isn't held for the
    // fill duration.
    if (!animate || IsEmpty(fill)) {
        Bar->Fill(fill);
        co_return;
    }
    co_await Bar->AnimateFillSequence(fill);
}

}  // namespace kurlos
