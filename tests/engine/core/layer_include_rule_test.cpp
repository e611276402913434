// The layers depend downwards only: engine <- toolkit <- framework <- game <- app. Every folder is
// on one include path, so an include that reaches up a layer compiles and links silently; this
// test is what refuses it. Tests, benchmarks and tools sit above every layer and may include
// anything, but no layer may include them.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/source_tree.h"

namespace {

// Higher ranks may include lower ones; -1 for folders that are not part of the game's code.
int Rank(const std::string& topFolder) {
    static const std::vector<std::string> order = {"engine", "toolkit", "framework", "game",
                                                   "app",    "tests",   "bench",     "tools"};
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == topFolder) return static_cast<int>(i < 5 ? i : 5);
    return -1;
}

std::string TopFolder(const std::filesystem::path& path) {
    return path.empty() ? std::string() : path.begin()->string();
}

// The includes of one file (path relative to the repository) that reach a higher layer.
std::vector<std::string> UpwardIncludes(const std::string& path, const std::string& text) {
    const int own = Rank(TopFolder(path));
    std::vector<std::string> bad;
    if (own < 0 || own >= Rank("tests")) return bad;
    static const std::regex include(R"((^|\n)[ \t]*#[ \t]*include[ \t]*["<]([^">\n]+)[">])");
    for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
        std::filesystem::path target = (*it)[2].str();
        if (target.begin()->string().rfind('.', 0) == 0)
            target = (std::filesystem::path(path).parent_path() / target).lexically_normal();
        if (Rank(TopFolder(target)) > own) bad.push_back(path + ": #include " + (*it)[2].str());
    }
    return bad;
}

TEST(LayerIncludeRule, TheCheckItselfTellsTheCases) {
    struct Case {
        const char* path;
        const char* text;
        size_t violations;
    };
    const Case cases[] = {
        {"engine/core/object.cpp", "#include \"game/flow/level.h\"", 1},
        {"toolkit/ui/button.h", "#include <framework/levels/level.h>", 1},
        {"framework/ads/ads.cpp", "  #  include \"game/ui/hud.h\"", 1},
        {"game/flow/flow.cpp", "#include \"app/game_app.h\"", 1},
        {"engine/render/pass.cpp", "#include \"../../toolkit/sound/sound.h\"", 1},
        {"game/ui/hud.cpp", "#include \"tests/support/temp_dir.h\"", 1},
        {"engine/core/object.cpp",
         "#include \"engine/core/log.h\"\n#include \"game/a.h\"\n#include \"app/b.h\"", 2},
        {"game/flow/flow.cpp",
         "#include \"engine/core/log.h\"\n#include \"toolkit/ui/b.h\"\n#include \"framework/c.h\"\n"
         "#include \"game/d.h\"",
         0},
        {"engine/render/pass.cpp", "#include \"../core/log.h\"\n#include \"shader.h\"\n#include <vector>", 0},
        {"engine/core/object.cpp", "// #include \"game/flow/level.h\"", 0},
        {"app/main.cpp", "#include \"game/flow/flow.h\"", 0},
        {"tests/engine/core/a_test.cpp", "#include \"app/game_app.h\"", 0},
        {"bench/physics_bench.cpp", "#include \"game/flow/flow.h\"", 0},
        {"tools/artgen/main.cpp", "#include \"game/flow/flow.h\"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpwardIncludes(c.path, c.text).size(), c.violations) << c.path << "\n" << c.text;
}

TEST(LayerIncludeRule, NoLayerIncludesAHigherOne) {
    for (auto& file : testing_support::ProjectSources({"engine", "toolkit", "framework", "game", "app"}))
        for (auto& v : UpwardIncludes(file.path, file.text)) ADD_FAILURE() << v;
}

}  // namespace
