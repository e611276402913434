// Kurlos: the salon game. See README.md for the flags and docs/ARCHITECTURE.md for the layers.

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = kurlos::ParseCommandLine(args, &error);
    if (!options) {
        std::fprintf(stderr, "kurlos: %s\n%s", error.c_str(), kurlos::UsageText().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", kurlos::UsageText().c_str());
        return 0;
    }
    // Every error since the process began counts against an autoplay run.
    kurlos::GameApp app(std::move(*options), 0);
    return app.Run();
}
