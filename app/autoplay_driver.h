#pragma once
// The built-in player bot's referee: counts finished levels, notices a game that is stuck (no
// phase change for a bounded time) or that logged an error, and says when the run is over.
// What the bot does in each phase lives with the game (GameProbe); this class only judges.

#include <cstdint>
#include <functional>
#include <string>

namespace kurlos {

// What the app can ask the running game, and how the bot acts on it.
struct GameProbe {
    std::function<std::string()> currentPhase;   // a name that changes at every phase change
    std::function<int()> levelsCompleted;        // since the game started
    std::function<std::string()> progressText;   // for the summary line
    std::function<void(float dt)> act;           // the bot's hands: taps and drags this frame
    std::function<std::uint64_t()> levelSetups;  // grows by one at every level set-up
};

class AutoplayDriver {
public:
    // Errors logged after `errorsBefore` (the log's count) fail the run, also those logged before
    // the bot was made: a game that logged an error while starting has not played cleanly.
    AutoplayDriver(int levels, GameProbe probe, int errorsBefore, double stuckSeconds = 120.0);

    // Called once per frame with the game time that passed; false once the run should stop.
    bool Frame(float dt);
    // The run was ended from outside (a signal) before it was done; it does not count as played.
    void Interrupt(const std::string& why);
    bool Failed() const { return !failure.empty(); }
    const std::string& Failure() const { return failure; }
    std::string Summary() const;
    const std::string& Phase() const { return lastPhase; }
    bool PhaseChanged() const { return phaseChanged; }

private:
    int target;
    GameProbe probe;
    double stuckLimit;
    double sincePhaseChange = 0;
    double elapsed = 0;
    std::string lastPhase;
    bool phaseChanged = false;
    int phaseChanges = 0;
    int errorsBefore = 0;
    std::string failure;
};

}  // namespace kurlos
