// The bot plays the kurlo styling through the screen: in the trace of a short run each level runs
// its kurlo phases in order, the selection walks the customer's places (each gets a pattern), the
// combing visits the camera positions from the last back and the drawing from the first, and
// every cluster is finished by dragging over it. The item-choosing phases that follow get one
// choice each, tapped on their strip; the levels flagged for the bonus choice take the makeup and
// paint each of its layers.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "tests/support/temp_dir.h"

namespace {

struct LevelTrace {
    std::vector<std::string> phases;  // kurlo phases entered
    std::vector<std::string> places;
    int patternsBeforeNextPlace = 0;  // places that got a pattern before the next began
    // Per brush phase: the camera position of each finished cluster, in order.
    std::map<std::string, std::vector<std::string>> finished;
    std::map<std::string, int> drags;
    std::vector<std::string> tutorials;
    std::vector<std::string> choices;  // item phases entered, then "phase id" per choice
    // The bonus: the choice and the makeup entered, the items picked in them, each layer's coverage.
    std::vector<std::string> bonusPhases;
    std::vector<std::string> items;
    std::map<std::string, float> coverage;
};

bool IsKurloPhase(const std::string& type) {
    return type == "KurlosSelectionPhase" || type == "KurlosStraighteningPhase" || type == "KurlosPhase";
}

TEST(KurloStylingTrace, EveryPlaceGetsAPatternAndEveryClusterIsFinishedByDragging) {
    testing_support::TempDir data;
    const std::string trace = (data.Path() / "t.jsonl").string();
    kurlos::Options o;
    o.headless = true;
    o.autoplayLevels = 5;
    o.dataDir = (data.Path() / "data").string();
    o.rvReady = kurlos::RvReady::Never;
    o.seed = 3;
    // Large enough that tracing a cluster moves the finger as far as a drag.
    o.width = 360;
    o.height = 640;
    o.traceFile = trace;
    {
        kurlos::GameApp app(o);
        ASSERT_EQ(app.Run(), 0);
    }
    std::map<std::string, LevelTrace> levels;
    std::string level, phase;
    bool placeOpen = false;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto e = nlohmann::json::parse(line);
        const std::string event = e["event"];
        LevelTrace& t = levels[level];
        if (event == "level_setup") level = e["level"];
        if (event == "phase_enter") {
            phase = e["type"];
            if (IsKurloPhase(phase)) t.phases.push_back(phase);
            if (phase == "HairstylePhase" || phase == "AccessoriesPhase") t.choices.push_back(phase);
        }
        const bool bonus = event == "item" && (e["phase"] == "RvChoice" || e["phase"] == "Makeup");
        if (event == "item" && !bonus)
            t.choices.push_back(e["phase"].get<std::string>() + " " + e["id"].get<std::string>());
        if (event == "kurlo_place") {
            t.places.push_back(e["id"]);
            placeOpen = true;
        }
        if (event == "kurlo_pattern" && placeOpen) {
            ++t.patternsBeforeNextPlace;
            placeOpen = false;
        }
        if (event == "cluster_complete") t.finished[phase].push_back(e["camera_position"]);
        if (event == "drag" && IsKurloPhase(phase)) ++t.drags[phase];
        if (event == "tutorial" && e["shown"].get<bool>()) t.tutorials.push_back(e["name"]);
        if (event == "phase_enter" && (phase == "RvChoicePhase" || phase == "MakeupPhase"))
            t.bonusPhases.push_back(phase);
        if (bonus)
            t.items.push_back(e["phase"].get<std::string>() + ":" + e["id"].get<std::string>());
        if (event == "paint") t.coverage[e["layer"]] = e["coverage"];
    }
    const std::string front = "KurlosCameraPositions_Front", left = "KurlosCameraPositions_Left",
                      right = "KurlosCameraPositions_Right";
    const std::string place = "KurlosPositions_";
    using Strings = std::vector<std::string>;

    // The first customer teaches the drawing with a single cluster; its hint traces it at once.
    EXPECT_EQ(levels["Level_0"].phases, Strings{"KurlosPhase"});
    EXPECT_EQ(levels["Level_0"].finished["KurlosPhase"], Strings{front});
    ASSERT_FALSE(levels["Level_0"].tutorials.empty());
    EXPECT_EQ(levels["Level_0"].tutorials.front(), "TraceHint");

    // The second comes in tangled: combed, then curled.
    EXPECT_EQ(levels["Level_1"].phases, (Strings{"KurlosStraighteningPhase", "KurlosPhase"}));
    EXPECT_EQ(levels["Level_1"].finished["KurlosStraighteningPhase"], (Strings{front, front}));
    EXPECT_EQ(levels["Level_1"].finished["KurlosPhase"], (Strings{front, front}));

    // Then the player chooses: one place, then three over two views, combed from the last view.
    EXPECT_EQ(levels["Level_2"].phases, (Strings{"KurlosSelectionPhase", "KurlosPhase"}));
    EXPECT_EQ(levels["Level_2"].places, Strings{place + "Fringe_Left"});
    EXPECT_EQ(levels["Level_2"].finished["KurlosPhase"], Strings{front});
    EXPECT_EQ(levels["Level_3"].phases,
              (Strings{"KurlosSelectionPhase", "KurlosStraighteningPhase", "KurlosPhase"}));
    EXPECT_EQ(levels["Level_3"].places,
              (Strings{place + "Fringe_Left", place + "Fringe_Right", place + "Temple_Left"}));
    EXPECT_EQ(levels["Level_3"].finished["KurlosStraighteningPhase"], (Strings{left, front, front}));
    EXPECT_EQ(levels["Level_3"].finished["KurlosPhase"], (Strings{front, front, left}));
    EXPECT_EQ(levels["Level_4"].places, (Strings{place + "Fringe_Left", place + "Fringe_Right",
                                                 place + "Temple_Left", place + "Temple_Right"}));
    EXPECT_EQ(levels["Level_4"].finished["KurlosPhase"], (Strings{front, front, left, right}));

    // Each choice is made on the strip; the bot takes what she asked for when the strip shows it
    // (the second customer's long hair, the fifth's cat ears) and any free item otherwise (the
    // fourth asks for a ponytail that is further along than the strip shows); the first and third
    // have their hair coloured from the colour strip.
    for (const char* coloured : {"Level_0", "Level_2"}) {
        ASSERT_EQ(levels[coloured].choices.size(), 1u) << coloured;
        EXPECT_EQ(levels[coloured].choices[0].rfind("HairColoring HairColor_", 0), 0u) << coloured;
    }
    EXPECT_EQ(levels["Level_1"].choices, (Strings{"HairstylePhase", "Hairstyle Hairstyle_Long"}));
    ASSERT_EQ(levels["Level_3"].choices.size(), 2u);
    EXPECT_EQ(levels["Level_3"].choices[1].rfind("Hairstyle Hairstyle_", 0), 0u);
    EXPECT_EQ(levels["Level_4"].choices,
              (Strings{"AccessoriesPhase", "Accessories HeadAccessories_CatEars"}));
    // The levels flagged for the bonus offer it; the bot takes makeup and paints every layer over
    // most of its item's shape, having picked an item of each kind.
    std::vector<std::string> bonusLevels;
    for (auto& [name, t] : levels)
        if (!t.bonusPhases.empty()) bonusLevels.push_back(name);
    EXPECT_EQ(bonusLevels, (Strings{"Level_2", "Level_4"}));
    for (const std::string& name : bonusLevels) {
        SCOPED_TRACE(name);
        LevelTrace& t = levels[name];
        EXPECT_EQ(t.bonusPhases, (Strings{"RvChoicePhase", "MakeupPhase"}));
        ASSERT_FALSE(t.items.empty());
        EXPECT_EQ(t.items.front(), "RvChoice:Makeup");
        for (const char* kind : {"Makeup:Eyeshadow_", "Makeup:Lipstick_", "Makeup:Sticker_"})
            EXPECT_TRUE(std::any_of(t.items.begin(), t.items.end(), [&](const std::string& item) {
                return item.rfind(kind, 0) == 0;
            })) << kind;
        for (const char* layer : {"EYESHADOW", "LIPSTICK", "STICKER"}) {
            ASSERT_TRUE(t.coverage.count(layer)) << layer;
            EXPECT_GT(t.coverage[layer], 0.6f) << layer;
        }
    }

    for (auto& [name, t] : levels) {
        SCOPED_TRACE(name);
        EXPECT_EQ(t.patternsBeforeNextPlace, static_cast<int>(t.places.size()))
            << "every place got a pattern";
        // The finger lifts after each cluster it finished, so each one shows as a drag.
        for (const auto& [brushPhase, cameras] : t.finished)
            EXPECT_GE(t.drags[brushPhase], static_cast<int>(cameras.size())) << brushPhase;
    }
}

}  // namespace
