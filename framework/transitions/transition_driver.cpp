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
    eng::World* world = eng::World::Current();
    if (!world) co_return;
    // Started side by side on the world's scheduler; the awaiting sequence keeps the owner.
    std::vector<eng::SequenceHandle> running;
    for (auto& transition : Transitions)
        if (transition) running.push_back(world->Sequences().Start(transition->GetTransitionSequence()));
    co_await eng::Wait::All(std::move(running));
}

}  // namespace kurlos
