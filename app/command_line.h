#pragma once
// The executable's flags. Unknown or malformed flags are refused with a message; nothing is
// guessed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/safe_area/safe_area.h"

namespace kurlos {

enum class RvReady { Always, Never, Random };

struct Options {
    bool headless = false;
    std::optional<long long> frames;    // stop after this many frames
    std::optional<double> seconds;      // stop after this much game time
    std::string dataDir;                // empty: the per-user folder
    std::optional<int> autoplayLevels;  // the bot plays this many levels, then the game exits
    std::string screenshotsDir;
    int screenshotEvery = 0;
    std::optional<std::uint32_t> seed;
    bool stats = false;
    bool verbose = false;  // info lines on stderr too
    RvReady rvReady = RvReady::Random;
    std::string contentDir;    // override of the authored content folder
    std::string generatedDir;  // override of the generated content folder
    std::string scene = "scenes/salon.json";
    int width = 540;
    int height = 960;
    std::string traceFile;                 // one JSON line per game event
    std::string recordFile;                // every pointer event, for a replay
    std::string replayFile;                // recorded pointer events fed back in place of the window's
    SimDevice safeArea = SimDevice::None;  // a phone whose notch and corners the window pretends to have
    // The bot's taps and drags go to the page (browser_page.h), which plays them back as real
    // touches, instead of straight into the game's input.
    bool botHandInPage = false;
    bool sandbox = false;  // opens the kurlo sandbox; headless, a bot combs every cluster and the run ends
    bool help = false;
};

// Parses argv; on failure returns nullopt and puts the reason in *error.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string* error);
std::string UsageText();

}  // namespace kurlos
