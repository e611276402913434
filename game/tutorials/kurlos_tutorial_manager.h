#pragma once
// The game's hints, one per styling phase (and one per jewellery and makeup category), shown and
// hidden by the phases through named pairs. A phase shows its hint only the first time it is
// entered: HasTutorialBeenShown stores the phase's own key on the first ask. The kurlo phases reach
// the two hands that follow the head through their fields.

#include "framework/tutorials/tutorial_manager.h"
#include "game/tutorials/decoration_hand_tutorial.h"
#include "game/tutorials/kurlos_hand_tutorial.h"

namespace kurlos {

class KurlosTutorialManager : public TutorialManager {
    KURLOS_COMPONENT(KurlosTutorialManager, TutorialManager)

public:
    eng::Ref<Tutorial> KurlosSelectionPhaseTutorial;
    eng::Ref<Tutorial> KurlosPhaseTutorial;
    eng::Ref<::kurlos::KurlosHandTutorial> KurlosHandTutorial;
    eng::Ref<Tutorial> DecorationsPhaseTutorial;
    eng::Ref<::kurlos::DecorationHandTutorial> DecorationHandTutorial;
    eng::Ref<Tutorial> HairstylePhaseTutorial;
    eng::Ref<Tutorial> ColoringPhaseTutorial;
    eng::Ref<Tutorial> GlitterPhaseTutorial;
    eng::Ref<Tutorial> PosingPhaseTutorial;
    eng::Ref<Tutorial> AccessoriesPhaseTutorial;
    eng::Ref<Tutorial> JewelleryPhaseOnboardingTutorial;
    eng::Ref<Tutorial> HeadbandsTutorial;
    eng::Ref<Tutorial> EarringsTutorial;
    eng::Ref<Tutorial> NecklacesTutorial;
    eng::Ref<Tutorial> SunglassesTutorial;
    eng::Ref<Tutorial> MakeupPhaseOnboardingTutorial;
    eng::Ref<Tutorial> EyeshadowTutorial;
    eng::Ref<Tutorial> LipstickTutorial;
    eng::Ref<Tutorial> StickersTutorial;

    // False (and stored as seen) the first time the phase asks; true ever after.
    bool HasTutorialBeenShown(const LevelPhase& levelPhase);

    KURLOS_TUTORIAL_PAIR(KurlosSelectionPhaseTutorial)
    KURLOS_TUTORIAL_PAIR(KurlosPhaseTutorial)
    KURLOS_TUTORIAL_PAIR(DecorationsPhaseTutorial)
    KURLOS_TUTORIAL_PAIR(HairstylePhaseTutorial)
    KURLOS_TUTORIAL_PAIR(ColoringPhaseTutorial)
    KURLOS_TUTORIAL_PAIR(GlitterPhaseTutorial)
    KURLOS_TUTORIAL_PAIR(PosingPhaseTutorial)
    KURLOS_TUTORIAL_PAIR(AccessoriesPhaseTutorial)
    KURLOS_TUTORIAL_PAIR(JewelleryPhaseOnboardingTutorial)
    KURLOS_TUTORIAL_PAIR(HeadbandsTutorial)
    KURLOS_TUTORIAL_PAIR(EarringsTutorial)
    KURLOS_TUTORIAL_PAIR(NecklacesTutorial)
    KURLOS_TUTORIAL_PAIR(SunglassesTutorial)
    KURLOS_TUTORIAL_PAIR(MakeupPhaseOnboardingTutorial)
    KURLOS_TUTORIAL_PAIR(EyeshadowTutorial)
    KURLOS_TUTORIAL_PAIR(LipstickTutorial)
    KURLOS_TUTORIAL_PAIR(StickersTutorial)

    static void Describe(eng::Fields<KurlosTutorialManager>& f);
};

}  // namespace kurlos
