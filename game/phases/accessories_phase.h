#pragma once
// The head accessories phase: the player picks an accessory from the strip and it goes on the
// customer's head at once. Every locked accessory says the day it comes with.

#include "game/phases/accessories_screen.h"
#include "game/phases/item_choice_phase.h"
#include "game/tools/accessories_tool.h"

namespace kurlos {

class AccessoriesPhase : public ItemChoicePhase<AccessoriesScreen, AccessoriesTool> {
    KURLOS_COMPONENT(AccessoriesPhase, ItemChoicePhaseBase)

public:
    bool ShouldSkipPhase() override { return !level || level->SkippablePhases.Accessories; }

protected:
    MixerPartType PieceKind() const override { return MixerPartType::AccHead; }
    std::string ItemCollection() const override { return "HeadAccessories"; }
    Tutorial* PhaseTutorial(KurlosTutorialManager& tutorials) const override {
        return tutorials.AccessoriesPhaseTutorial.Get();
    }
};

}  // namespace kurlos
