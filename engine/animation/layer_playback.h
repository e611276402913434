#pragma once
// Where one layer of an animator stands: the state it plays (or is fading into), that state's normalized
// time, and the cross-fade from the state it is leaving. Timing and the choice of transitions only; the
// animator turns this into poses.

#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_parameters.h"

namespace eng {

struct LayerPlayback {
    int state = -1;
    // Normalized time of `state`: 0 at its start, 1 after one full play of its clip. It keeps growing past
    // 1 — a looping state reads 2.5 halfway through its third play — and a state that does not loop holds
    // its last frame meanwhile.
    double time = 0.0;
    double previousTime = 0.0;  // before the latest step; looping exit points are crossed between the two

    bool inTransition = false;
    // The state being left, at its own normalized time; -1 when the source is the pose a fade stood in
    // when it was interrupted (the animator keeps that pose).
    int fromState = -1;
    double fromTime = 0.0;
    float elapsed = 0.0f;   // seconds into the fade
    float duration = 0.0f;  // seconds the fade lasts

    // 0 at the start of a fade, 1 at its end (and outside fades).
    float FadeWeight() const;

    // Switches at once, dropping any fade.
    void Enter(int newState, double normalizedTime);
    // Fades from what plays now into newState. When a fade runs already, the source becomes its frozen
    // pose (fromState -1).
    void BeginFade(int newState, double normalizedTime, float seconds);
    // Advances the playing state and the one being left by dt seconds at their rates (normalized time per
    // second); a fade that reaches its length ends.
    void Advance(float dt, double rate, double fromRate);
};

// Whether the playing state has reached a transition's exit time during the latest step.
bool ExitTimeReached(float exitTime, const LayerPlayback& playback, bool stateLoops);

// The transition of `layer` that fires now, or -1. Any State transitions are tested first, then — once no
// fade runs — those of the playing state; each group in authored order.
int ChooseTransition(const AnimatorLayer& layer, const LayerPlayback& playback,
                     const AnimatorParameters& parameters, bool stateLoops);

}  // namespace eng
