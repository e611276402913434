/*
 * Runs the part list as one coroutine: StartAnimation hands Walk to StartSequence, and Walk awaits
 * each part's own sequence before moving on.
 */
#include "toolkit/animations/animation_sequence.h"

#include "engine/core/world.h"

namespace kurlos {

KURLOS_REGISTER(AnimationSequence)

eng::SequenceHandle AnimationSequence::StartAnimation() {
    return StartSequence(Walk());
}

eng::Sequence AnimationSequence::Walk() {
    size_t i = 0;
    for (;;) {
        if (i >= AnimationParts.size()) {
            if (!Loop || AnimationParts.empty()) co_return;
            i = 0;
        }
        const uint64_t startFrame = GetWorld().Sequences().Frame();
        if (IAnimationPart* part = AnimationParts[i].get()) {
            eng::Sequence step = part->DoAnimation();
            co_await step;
        }
        // An empty slot, or a part that ended within startFrame, leaves the counter unchanged and
        // costs one frame here.
        if (GetWorld().Sequences().Frame() == startFrame) co_await eng::Wait::NextFrame();
        ++i;
    }
}

}  // namespace kurlos
