#pragma once
// The hairstyle phase: the player picks a hairstyle from the strip and sees it on the customer at
// once, in her own hair colour. A hairstyle behind a rewarded video says nothing when tapped (its
// button offers the video); one locked until a later day says which day. A revenge customer has
// her own hairstyle phase, so this one passes her by.

#include "game/phases/hairstyle_screen.h"
#include "game/phases/item_choice_phase.h"
#include "game/tools/hairstyle_tool.h"

namespace kurlos {

class HairstylePhase : public ItemChoicePhase<HairstyleScreen, HairstyleTool> {
    KURLOS_COMPONENT(HairstylePhase, ItemChoicePhaseBase)

public:
    bool ShouldSkipPhase() override;

protected:
    MixerPartType PieceKind() const override { return MixerPartType::Hair; }
    std::string ItemCollection() const override { return "Hairstyle"; }
    Tutorial* PhaseTutorial(KurlosTutorialManager& tutorials) const override {
        return tutorials.HairstylePhaseTutorial.Get();
    }
    bool SilentOnVideoLocks() const override { return true; }
};

}  // namespace kurlos
