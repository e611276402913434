#pragma once
// How far the player is through the day's levels, on a screen. The first level of a day shows an
// empty day; every level done fills one more part. Animated updates (a level just completed) ring
// the level-complete sound and haptic first. The shape is left to the kind: a bar here.

#include "engine/core/sequence.h"
#include "framework/ui/progress_bar.h"
#include "toolkit/core/settings_asset.h"
#include "toolkit/ui/ui_feedback.h"

namespace kurlos {

class DayProgressSettings : public SettingsAsset<DayProgressSettings> {
    KURLOS_OBJECT(DayProgressSettings, eng::Asset)
public:
    eng::Json levelCompleteSFX;  // a sound record; null: none
    HapticType levelCompleteHaptic = HapticType::Success;

    static void Describe(eng::Fields<DayProgressSettings>& f) {
        f("levelCompleteSFX", &DayProgressSettings::levelCompleteSFX);
        f("levelCompleteHaptic", &DayProgressSettings::levelCompleteHaptic);
    }
};

class DayProgressUI : public eng::Component {
    KURLOS_COMPONENT(DayProgressUI, eng::Component)
public:
    // With the sound and haptic when animated, then the kind's own update.
    void UpdateUIState(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay, bool animate);
    eng::Sequence UpdateUIStateSequence(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay,
                                        bool animate);

    virtual void UpdateState(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay,
                             bool animate) = 0;
    virtual eng::Sequence UpdateStateSequence(int currentLevelInDayIndex, int currentDayIndex,
                                              int levelCountInDay, bool animate) = 0;
};

// The day as one bar: filled by the share of the day's levels done. A new day empties it at once
// rather than draining it.
class ProgressBarDayProgressUI : public DayProgressUI {
    KURLOS_COMPONENT(ProgressBarDayProgressUI, DayProgressUI)
public:
    eng::Ref<ProgressBar> Bar;

    static float DayFill(int currentLevelInDayIndex, int levelCountInDay);

    void UpdateState(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay,
                     bool animate) override;
    eng::Sequence UpdateStateSequence(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay,
                                      bool animate) override;

    static void Describe(eng::Fields<ProgressBarDayProgressUI>& f) {
        f("ProgressBar", &ProgressBarDayProgressUI::Bar);
    }
};

}  // namespace kurlos
