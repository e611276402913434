#pragma once
// A beat in the level: lets a set time pass and ends. With IsAutoCompletePhase the level moves on
// by itself, which is how phases that are still to be built hold their place in the order.

#include "framework/levels/level_phase.h"

namespace kurlos {

class WaitPhase : public LevelPhase {
    KURLOS_COMPONENT(WaitPhase, LevelPhase)
public:
    float Seconds = 0.5f;

    static void Describe(eng::Fields<WaitPhase>& f) { f("Seconds", &WaitPhase::Seconds); }

protected:
    eng::Sequence OnEnter() override;
};

}  // namespace kurlos
