/*
 * Moves one layer's normalized clocks forward and picks the transition that fires. Advance makes
 * the step, ChooseTransition judges it through previousTime and time, and Enter or BeginFade
 * switches the state. Both switches set the two times equal, so a looping exit point cannot count
 * as crossed until the next Advance.
 */
#include "engine/animation/layer_playback.h"

#include <cmath>

namespace eng {

float LayerPlayback::FadeWeight() const {
    if (!inTransition || duration <= 0.0f) return 1.0f;
    const float w = elapsed / duration;
    return w < 0.0f ? 0.0f : (w > 1.0f ? 1.0f : w);
}

void LayerPlayback::Enter(int newState, double normalizedTime) {
    state = newState;
    time = previousTime = normalizedTime;
    inTransition = false;
    fromState = -1;
    fromTime = 0.0;
    elapsed = duration = 0.0f;
}

void LayerPlayback::BeginFade(int newState, double normalizedTime, float seconds) {
    if (seconds <= 0.0f) {
        Enter(newState, normalizedTime);
        return;
    }
    // The source is now a mix that no single clock describes, so Advance leaves fromTime alone
    // from here on.
    if (inTransition) {
        fromState = -1;
    } else {
        fromState = state;
        fromTime = time;
    }
    state = newState;
    time = previousTime = normalizedTime;
    inTransition = true;
    elapsed = 0.0f;
    duration = seconds;
}

void LayerPlayback::Advance(float dt, double rate, double fromRate) {
    previousTime = time;
    time += dt * rate;
    if (!inTransition) return;
    if (fromState >= 0) fromTime += dt * fromRate;
    // Counts elapsed seconds whatever the sign of dt, so a backward step still brings the fade to
    // its end.
    elapsed += std::fabs(dt);
    if (elapsed >= duration) {
        inTransition = false;
        fromState = -1;
    }
}

bool ExitTimeReached(float exitTime, const LayerPlayback& playback, bool stateLoops) {
    // With exitTime 0.9, a step from 1.85 to 1.95 compares floor(0.95) = 0 with floor(1.05) = 1
    // and fires; the next, to 2.05, compares 1 with 1 and does not.
    if (stateLoops && exitTime < 1.0f) {
        // A point in every loop: reached when the latest step carried the time across it.
        return std::floor(playback.previousTime - exitTime) < std::floor(playback.time - exitTime);
    }
    return playback.time >= exitTime;
}

int ChooseTransition(const AnimatorLayer& layer, const LayerPlayback& playback,
                     const AnimatorParameters& parameters, bool stateLoops) {
    for (int index : layer.anyStateTransitions) {
        const AnimatorTransition& t = layer.Transitions[static_cast<size_t>(index)];
        if (!t.CanTransitionToSelf && t.toIndex == playback.state) continue;
        if (parameters.AllHold(t)) return index;
    }
    // Any State transitions above may interrupt a fade, those below may not. A state of -1 must
    // also stop here, since it indexes transitionsFrom next.
    if (playback.inTransition || playback.state < 0) return -1;
    for (int index : layer.transitionsFrom[static_cast<size_t>(playback.state)]) {
        const AnimatorTransition& t = layer.Transitions[static_cast<size_t>(index)];
        if (t.HasExitTime && !ExitTimeReached(t.ExitTime, playback, stateLoops)) continue;
        if (parameters.AllHold(t)) return index;
    }
    return -1;
}

}  // namespace eng
