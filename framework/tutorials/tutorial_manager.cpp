/*
 * Gives phases a null-tolerant way to show and hide hints, adding the delay and fade time from the
 * settings to each show. The hints do the work and keep their own state; the manager holds only
 * references and the settings pointer.
 */
#include "framework/tutorials/tutorial_manager.h"

#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(TutorialSettings)
KURLOS_REGISTER(TutorialManager)

void TutorialManager::Describe(eng::Fields<TutorialManager>& f) {
    f("SinTutorial", &TutorialManager::SinTutorial);
    f("InfinityTutorial", &TutorialManager::InfinityTutorial);
    f("TapTutorial", &TutorialManager::TapTutorial);
    f("SwipeDownTutorial", &TutorialManager::SwipeDownTutorial);
    f("SwipeUpTutorial", &TutorialManager::SwipeUpTutorial);
    f("PinchTutorial", &TutorialManager::PinchTutorial);
    f("TinderTutorial", &TutorialManager::TinderTutorial);
    f("PointTutorial", &TutorialManager::PointTutorial);
}

// A derived manager that overrides Awake() must call this one, or settings stays null and its
// authored values are not used.
void TutorialManager::Awake() {
    settings = TutorialSettings::GlobalInstance();
}

const TutorialSettings& TutorialManager::Values() const {
    return SettingsOrDefault(settings);
}

void TutorialManager::ShowTutorial(Tutorial* tutorial, const LevelPhase& levelPhase) {
    if (tutorial) tutorial->ShowTutorial(levelPhase, Values().tutorialDelay, Values().tutorialFadeTime);
}

void TutorialManager::HideTutorial(Tutorial* tutorial) {
    if (tutorial) tutorial->HideTutorial();
}

}  // namespace kurlos
