/*
 * Judges a bot run one frame at a time. Frame looks first for logged errors, then for enough
 * finished levels, then for a phase that has lasted too long, and lets the bot act only when none
 * of these ends the run. A non-empty failure text is what marks the run as failed.
 */
#include "app/autoplay_driver.h"

#include <cstdio>

#include "engine/core/log.h"

namespace kurlos {

AutoplayDriver::AutoplayDriver(int levels, GameProbe p, int errors, double stuckSeconds)
    : target(levels), probe(std::move(p)), stuckLimit(stuckSeconds), errorsBefore(errors) {}

void AutoplayDriver::Interrupt(const std::string& why) {
    // The first reason stands: a run that has already failed keeps its own cause.
    if (failure.empty()) failure = why;
}

bool AutoplayDriver::Frame(float dt) {
    elapsed += dt;
    sincePhaseChange += dt;
    phaseChanged = false;
    if (eng::Log::ErrorCount() > errorsBefore) {
        failure = "an error was logged";
        return false;
    }
    std::string phase = probe.currentPhase ? probe.currentPhase() : std::string();
    if (phase != lastPhase) {
        lastPhase = phase;
        sincePhaseChange = 0;
        phaseChanged = true;
        ++phaseChanges;
    }
    int done = probe.levelsCompleted ? probe.levelsCompleted() : 0;
    // Tested before the stuck limit, so reaching the target during an overlong phase still counts
    // as success.
    if (done >= target) return false;
    if (sincePhaseChange > stuckLimit) {
        char why[200];
        std::snprintf(why, sizeof why, "stuck: no phase change for %.0f s in phase '%s'", sincePhaseChange,
                      lastPhase.c_str());
        failure = why;
        return false;
    }
    if (probe.act) probe.act(dt);
    return true;
}

std::string AutoplayDriver::Summary() const {
    int done = probe.levelsCompleted ? probe.levelsCompleted() : 0;
    char line[300];
    std::snprintf(line, sizeof line,
                  "autoplay: %s: %d of %d levels in %.1f s of game time, %d phase changes%s%s",
                  Failed() ? "FAILED" : "ok", done, target, elapsed, phaseChanges,
                  probe.progressText ? ", " : "", probe.progressText ? probe.progressText().c_str() : "");
    std::string s = line;
    // Added outside the fixed buffer, so a long reason is not cut at its end.
    if (Failed()) s += " (" + failure + ")";
    return s;
}

}  // namespace kurlos
