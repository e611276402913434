#pragma once
// The stored component through which phases show and hide hints by name. A show passes the phase,
// whose name keys what has been seen, and the pause and fade of the tutorial settings.
//
// The framework's own gesture hints are here; the game's manager adds the game's hints.

#include "engine/core/object.h"
#include "framework/tutorials/tutorial.h"
#include "framework/tutorials/tutorial_settings.h"
#include "toolkit/blackboard/stored.h"

// A ShowX(phase) / HideX() pair for the hint field X.
#define KURLOS_TUTORIAL_PAIR(Hint)                            \
    void Show##Hint(const ::kurlos::LevelPhase& levelPhase) { \
        ShowTutorial(Hint.Get(), levelPhase);                 \
    }                                                         \
    void Hide##Hint() {                                       \
        HideTutorial(Hint.Get());                             \
    }

namespace kurlos {

class TutorialManager : public StoredBehaviour {
    KURLOS_COMPONENT(TutorialManager, StoredBehaviour)

public:
    eng::Ref<Tutorial> SinTutorial;
    eng::Ref<Tutorial> InfinityTutorial;
    eng::Ref<Tutorial> TapTutorial;
    eng::Ref<Tutorial> SwipeDownTutorial;
    eng::Ref<Tutorial> SwipeUpTutorial;
    eng::Ref<Tutorial> PinchTutorial;
    eng::Ref<Tutorial> TinderTutorial;
    eng::Ref<Tutorial> PointTutorial;

    // A missing hint (not authored in this scene) shows and hides nothing.
    void ShowTutorial(Tutorial* tutorial, const LevelPhase& levelPhase);
    void HideTutorial(Tutorial* tutorial);

    KURLOS_TUTORIAL_PAIR(SinTutorial)
    KURLOS_TUTORIAL_PAIR(InfinityTutorial)
    KURLOS_TUTORIAL_PAIR(TapTutorial)
    KURLOS_TUTORIAL_PAIR(SwipeDownTutorial)
    KURLOS_TUTORIAL_PAIR(SwipeUpTutorial)
    KURLOS_TUTORIAL_PAIR(PinchTutorial)
    KURLOS_TUTORIAL_PAIR(TinderTutorial)
    KURLOS_TUTORIAL_PAIR(PointTutorial)

    static void Describe(eng::Fields<TutorialManager>& f);

protected:
    void Awake() override;
    const TutorialSettings& Values() const;

private:
    const TutorialSettings* settings = nullptr;
};

}  // namespace kurlos
