#pragma once
// The two device services a level phase touches on entering: the multitouch switch and the
// phase's enter sound. Both live in libraries that come later in the build (multitouch, sound);
// each plugs its handler in here when it starts. Until one does, the call is a no-op, which is
// also what a phase without a sound or on a single-touch device gets.

#include <functional>

#include "engine/core/fields.h"

namespace kurlos {

class PhaseServices {
public:
    // (overrideMultitouch, hasMultitouch): the multitouch service applies hasMultitouch when the
    // phase overrides, else its own default, and only where multitouch is supported at all.
    using MultitouchHandler = std::function<void(bool overrideMultitouch, bool hasMultitouch)>;
    // The phase's authored sound record; an empty one plays nothing.
    using SoundHandler = std::function<void(const eng::Json& sound)>;

    static void SetMultitouchHandler(MultitouchHandler handler);
    static void SetSoundHandler(SoundHandler handler);

    static void ApplyMultitouch(bool overrideMultitouch, bool hasMultitouch);
    static void PlaySound(const eng::Json& sound);
};

}  // namespace kurlos
