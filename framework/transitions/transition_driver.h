#pragma once
// The transitions a level phase plays on entering, before its own work starts. The level
// controller waits for ExecuteTransition(); a driver with no transitions ends at once, in the same
// call, so phases without camera work cost no frame.

#include <memory>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/sequence.h"
#include "framework/transitions/transition.h"

namespace kurlos {

struct TransitionDriver {
    bool ExecuteSequential = false;
    std::vector<std::unique_ptr<ITransition>> Transitions;

    // Sequential: each transition to its end before the next one. Otherwise all start together
    // and the sequence ends when the last has finished.
    eng::Sequence ExecuteTransition();

    static void Describe(eng::Fields<TransitionDriver>& f) {
        f("ExecuteSequential", &TransitionDriver::ExecuteSequential);
        f("Transitions", &TransitionDriver::Transitions);
    }
};

}  // namespace kurlos
