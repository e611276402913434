/*
 * Turns the argument list into an Options in one pass, then refuses combinations of flags that
 * cannot work together. A flag that needs a value pulls in the next argument, and its branch
 * checks it. The first problem ends the parse with a message and no options, so the caller gets a
 * complete set or none. The combination checks come after the loop, so the order of the flags does
 * not matter to them. A repeated flag overwrites what the earlier one set.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>

namespace kurlos {
namespace {

// Succeeds only if the number fills the whole text: for "12x" the conversion stops at the x, ptr
// falls short of end and the result is false. A value too big for T is reported through ec, and
// from_chars accepts neither leading spaces nor a plus sign. A failed call can still have changed
// out, as "12x" leaves 12 there, so callers must not use it.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// std::stod throws on text without a number and on a value out of range, and the catch turns both
// into false. It stops at the first character it cannot use, so "1.5s" gives used 3 against a size
// of 4 and is refused.
bool ParseDouble(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// "notch" is the phone most layouts are tried against; the others by their simulation names.
bool ParseSafeArea(const std::string& text, SimDevice& out) {
    if (text == "notch") {
        out = SimDevice::iPhoneX;
        return true;
    }
    if (text == "none") {
        out = SimDevice::None;
        return true;
    }
    // The table's own name for None is passed over, which leaves "none" above as the one way to
    // ask for it.
    for (const auto& [name, device] : eng::EnumNames<SimDevice>::Table())
        if (text == name && device != SimDevice::None) {
            out = device;
            return true;
        }
    return false;
}

}  // namespace

std::string UsageText() {
    return "usage: kurlos [options]\n"
           "  --headless              no window (offscreen rendering)\n"
           "  --frames N              stop after N frames\n"
           "  --seconds S             stop after S seconds of game time\n"
           "  --data-dir DIR          where the player's data lives\n"
           "  --autoplay N            a bot plays N levels, then the game exits\n"
           "  --screenshots DIR       a PNG of the screen at every phase change\n"
           "  --screenshot-every N    ... and every N frames\n"
           "  --seed N                fixes every random choice (with a fixed time step)\n"
           "  --stats                 prints frame-time percentiles at the end\n"
           "  --verbose               info lines in the log too (warnings and errors always)\n"
           "  --rv-ready MODE         rewarded videos ready: always | never | random\n"
           "  --content-dir DIR       authored content folder\n"
           "  --generated-dir DIR     generated content folder\n"
           "  --scene ADDRESS         the scene to load (default scenes/salon.json)\n"
           "  --size WxH              window size in pixels (default 540x960)\n"
           "  --trace FILE            one JSON line per game event, as it happens\n"
           "  --record FILE           records every pointer event, for --replay\n"
           "  --replay FILE           plays a recording back instead of the window's input\n"
           "  --safe-area PHONE       lays the screens out as on a phone with a notch and rounded\n"
           "                          corners: none (the whole window) | notch | iPhoneX | iPhoneXsMax |\n"
           "                          Pixel3XL_LSL | Pixel3XL_LSR\n"
           "  --bot-hand page         in a browser: the bot's taps and drags go to the page, which\n"
           "                          plays them back as real touches (browser tests)\n"
           "  --sandbox               opens the kurlo sandbox; with --headless a bot combs every\n"
           "                          cluster to its curl, then the run ends\n";
}

// args must not include the program's name: the loop starts at index 0 and would refuse it as an
// unknown option.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string* error) {
    Options o;
    auto fail = [&](const std::string& why) -> std::optional<Options> {
        if (error) *error = why;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as a flag. It accepts any text, which lets "--frames -5" reach the range check; false
        // means the list has ended.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--sandbox") {
            o.sandbox = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad flag later in the list still fails the call.
            o.help = true;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0) return fail("--frames needs a whole number >= 0");
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            // "nan" and "inf" parse as numbers, but a run bounded by them would never end.
            if (!value(v) || !ParseDouble(v, s) || !std::isfinite(s) || s < 0)
                return fail("--seconds needs a finite number >= 0, not '" + v + "'");
            o.seconds = s;
        } else if (a == "--data-dir") {
            // An empty folder is refused because an empty dataDir already stands for the flag not
            // being given.
            if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (a == "--autoplay") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0) return fail("--autoplay needs a whole number >= 0");
            o.autoplayLevels = n;
        } else if (a == "--screenshots") {
            if (!value(o.screenshotsDir) || o.screenshotsDir.empty())
                return fail("--screenshots needs a folder");
        } else if (a == "--screenshot-every") {
            int n = 0;
            // Zero is refused because it is the default, which means no periodic pictures.
            if (!value(v) || !ParseNumber(v, n) || n <= 0)
                return fail("--screenshot-every needs a number > 0");
            o.screenshotEvery = n;
        } else if (a == "--seed") {
            std::uint32_t n = 0;
            // The unsigned 32-bit type sets the range: 4294967295 passes, while 4294967296 and -1
            // are refused.
            if (!value(v) || !ParseNumber(v, n)) return fail("--seed needs a whole number");
            o.seed = n;
        } else if (a == "--rv-ready") {
            if (!value(v)) return fail("--rv-ready needs always, never or random");
            if (v == "always") {
                o.rvReady = RvReady::Always;
            } else if (v == "never") {
                o.rvReady = RvReady::Never;
            } else if (v == "random") {
                o.rvReady = RvReady::Random;
            } else {
                return fail("--rv-ready needs always, never or random, not '" + v + "'");
            }
        } else if (a == "--content-dir") {
            // An empty value passes here, and GameApp::Start then uses the built-in default
            // folder.
            if (!value(o.contentDir)) return fail("--content-dir needs a folder");
        } else if (a == "--generated-dir") {
            if (!value(o.generatedDir)) return fail("--generated-dir needs a folder");
        } else if (a == "--scene") {
            if (!value(o.scene)) return fail("--scene needs an address");
        } else if (a == "--size") {
            if (!value(v)) return fail("--size needs WxH");
            auto x = v.find('x');
            // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because
            // "960x2" is not a whole number. The npos test has to come first, since npos + 1 wraps
            // to 0 and the second substr would then read the whole text as the height.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) ||
                !ParseNumber(v.substr(x + 1), o.height) || o.width < 64 || o.height < 64)
                return fail("--size needs WxH, e.g. 540x960");
        } else if (a == "--trace") {
            if (!value(o.traceFile) || o.traceFile.empty()) return fail("--trace needs a file");
        } else if (a == "--record") {
            if (!value(o.recordFile) || o.recordFile.empty()) return fail("--record needs a file");
        } else if (a == "--replay") {
            if (!value(o.replayFile) || o.replayFile.empty()) return fail("--replay needs a file");
        } else if (a == "--bot-hand") {
            if (!value(v) || (v != "page" && v != "input")) return fail("--bot-hand needs page or input");
            o.botHandInPage = v == "page";
        } else if (a == "--safe-area") {
            if (!value(v) || !ParseSafeArea(v, o.safeArea))
                return fail(
                    "--safe-area needs none, notch, iPhoneX, iPhoneXsMax, Pixel3XL_LSL or Pixel3XL_LSR, not "
                    "'" +
                    v + "'");
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // The bot's taps would come on top of the recorded ones, and the run would no longer repeat.
    if (!o.replayFile.empty() && o.autoplayLevels)
        return fail("--replay and --autoplay cannot be used together");
    // autoplayLevels is tested for holding a value, not for being above zero, so --autoplay 0
    // clashes too.
    if (o.sandbox && (o.autoplayLevels || !o.replayFile.empty()))
        return fail("--sandbox cannot be used with --autoplay or --replay");
    // Both names are empty when neither flag is given, so without the first test the comparison
    // would refuse a plain run.
    if (!o.replayFile.empty() && o.replayFile == o.recordFile)
        return fail("--record would overwrite the --replay file");
    return o;
}

}  // namespace kurlos
