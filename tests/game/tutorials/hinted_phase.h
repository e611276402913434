#pragma once
// A phase that does nothing but carry a name: hints key what has been seen by it.

#include "framework/levels/level_phase.h"

namespace tutorials_test {

class HintedPhase : public kurlos::LevelPhase {
    KURLOS_COMPONENT(HintedPhase, kurlos::LevelPhase)
protected:
    eng::Sequence OnEnter() override { co_return; }
};

}  // namespace tutorials_test
