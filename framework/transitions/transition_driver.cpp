#include "framework/transitions/transition_driver.h"

#include "engine/core/world.h"

namespace kurlos {

eng::Sequence TransitionDriver::ExecuteTransition() {
    if (Transitions.empty()) co_return;
    if (ExecuteSequential) {
        for (auto& transition : Transitions)
            if (transition) co_await transition->GetTransitionSequence();
        co_return;
    }
    // All but the last start side by side on the world's scheduler; the last runs inside this
    // sequence, so a lone transition ends exactly when it ends rather than a frame later.
    eng::World* world = eng::World::Current();
    std::vector<eng::SequenceHandle> others;
    ITransition* last = nullptr;
    for (auto& transition : Transitions) {
        if (!transition) continue;
        if (last && world) others.push_back(world->Sequences().Start(last->GetTransitionSequence()));
        last = transition.get();
    }
    if (last) co_await last->GetTransitionSequence();
    co_await eng::Wait::All(std::move(others));
}

}  // namespace kurlos
