#pragma once
// What a kurlo brush is tuned by: the drawing and the straightening tools share every value and
// keep them in their own settings assets, so each can be tuned apart.

#include <string>

#include "engine/core/fields.h"
#include "toolkit/ui/ui_feedback.h"

namespace kurlos {

struct KurlosBrushValues {
    float radius = 0.02f;  // metres on the head
    // Progress per unit of brush travel, relative to the cluster's goal spline length.
    float strength = 1.0f;
    // True: only the nodes within radius advance; false: every node of a touched cluster.
    bool localInteraction = true;
    eng::Json brushHaptic;  // continuous haptic record while brushing strands; null: none
    HapticType patchFinishHaptic = HapticType::Success;  // one tap when a cluster completes
    eng::Json brushLoopSFX;                              // sound records; null: none
    eng::Json brushEndSFX;
    eng::Json completeAreaSFX;
    std::string particleSmoke;  // template address of the revenge levels' brush smoke

    template <class T>
    static void DescribeBrush(eng::Fields<T>& f) {
        f("radius", &T::radius);
        f("strength", &T::strength);
        f("localInteraction", &T::localInteraction);
        f("brushHaptic", &T::brushHaptic);
        f("patchFinishHaptic", &T::patchFinishHaptic);
        f("brushLoopSFX", &T::brushLoopSFX);
        f("brushEndSFX", &T::brushEndSFX);
        f("completeAreaSFX", &T::completeAreaSFX);
        f("particleSmoke", &T::particleSmoke);
    }
};

}  // namespace kurlos
