#pragma once
// Plays its parts one after the other, once or in a loop, from its first frame when PlayOnStart
// is set or whenever StartAnimation is called (a second call runs a second walk alongside). A
// looping walk goes back to the first part without a frame in between, but every part takes at
// least one frame, so a loop of parts that take no time (or of none) cannot hang a frame.

#include <memory>
#include <vector>

#include "toolkit/animations/animation_parts.h"

namespace kurlos {

class AnimationSequence : public eng::Component {
    KURLOS_COMPONENT(AnimationSequence, eng::Component)

public:
    bool PlayOnStart = false;
    bool Loop = false;
    std::vector<std::unique_ptr<IAnimationPart>> AnimationParts;

    eng::SequenceHandle StartAnimation();

    static void Describe(eng::Fields<AnimationSequence>& f) {
        f("PlayOnStart", &AnimationSequence::PlayOnStart);
        f("Loop", &AnimationSequence::Loop);
        f("AnimationParts", &AnimationSequence::AnimationParts);
    }

protected:
    void Start() override {
        if (PlayOnStart) StartAnimation();
    }

private:
    eng::Sequence Walk();
};

}  // namespace kurlos
