/*
 * Exposes the hint fields by name and remembers in the key-value store which phases have already
 * asked for their hint.
 */
#include "game/tutorials/kurlos_tutorial_manager.h"

#include "engine/platform/key_value_store.h"
#include "framework/levels/level_phase.h"

namespace kurlos {

KURLOS_REGISTER(KurlosTutorialManager)

void KurlosTutorialManager::Describe(eng::Fields<KurlosTutorialManager>& f) {
    using M = KurlosTutorialManager;
    // The names are string literals, so renaming a member does not rename its entry here.
    f("KurlosSelectionPhaseTutorial", &M::KurlosSelectionPhaseTutorial);
    f("KurlosPhaseTutorial", &M::KurlosPhaseTutorial);
    f("KurlosHandTutorial", &M::KurlosHandTutorial);
    f("DecorationsPhaseTutorial", &M::DecorationsPhaseTutorial);
    f("DecorationHandTutorial", &M::DecorationHandTutorial);
    f("HairstylePhaseTutorial", &M::HairstylePhaseTutorial);
    f("ColoringPhaseTutorial", &M::ColoringPhaseTutorial);
    f("GlitterPhaseTutorial", &M::GlitterPhaseTutorial);
    f("PosingPhaseTutorial", &M::PosingPhaseTutorial);
    f("AccessoriesPhaseTutorial", &M::AccessoriesPhaseTutorial);
    f("JewelleryPhaseOnboardingTutorial", &M::JewelleryPhaseOnboardingTutorial);
    f("HeadbandsTutorial", &M::HeadbandsTutorial);
    f("EarringsTutorial", &M::EarringsTutorial);
    f("NecklacesTutorial", &M::NecklacesTutorial);
    f("SunglassesTutorial", &M::SunglassesTutorial);
    f("MakeupPhaseOnboardingTutorial", &M::MakeupPhaseOnboardingTutorial);
    f("EyeshadowTutorial", &M::EyeshadowTutorial);
    f("LipstickTutorial", &M::LipstickTutorial);
    f("StickersTutorial", &M::StickersTutorial);
}

// Asking also marks the phase as seen: the first call reads 0, stores 1 and returns false, the
// next reads 1 and returns true. Ask once per entry and keep the answer.
bool KurlosTutorialManager::HasTutorialBeenShown(const LevelPhase& levelPhase) {
    eng::KeyValueStore* store = eng::KeyValueStore::Current();
    // With no store nothing can be remembered, so every ask counts as the first.
    if (!store) return false;
    // The key is the scene object's name: phases on objects of the same name share one flag, and a
    // renamed object counts as unseen.
    const std::string& key = levelPhase.Owner().Name();
    if (store->GetInt(key, 0) != 0) return true;
    store->SetInt(key, 1);
    return false;
}

}  // namespace kurlos
