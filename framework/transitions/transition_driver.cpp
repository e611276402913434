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
    // Side by side on a scheduler of the driver's own, stepped from this sequence once a frame on
    // the world's clock. Waiting for sequences on the world's scheduler would see one that ends
    // later in the same frame only on the next, so the phase would start a frame late; here the
    // driver ends on the frame the slowest transition ends, and stopping the driver stops them all.
    eng::Scheduler together;
    auto syncClock = [&together, world] {
        const eng::Time& time = world->Time();
        together.SetClock(time.frameCount, time.time, time.unscaledTime);
    };
    syncClock();
    for (auto& transition : Transitions)
        if (transition) together.Start(transition->GetTransitionSequence());
    while (together.RunningCount() > 0) {
        co_await eng::Wait::NextFrame();
        syncClock();
        together.Tick();
    }
}

}  // namespace kurlos
