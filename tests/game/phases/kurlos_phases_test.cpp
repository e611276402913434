// When the kurlo phases play, and that one with nothing to do still ends: a selection without
// places and a combing or drawing without clusters finish while they are entering, when the level
// refuses completions, and must still let the level go on.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/trace.h"
#include "framework/inventory/inventory_settings.h"
#include "framework/levels/lvlc_data.h"
#include "game/flow/game_event_phases.h"
#include "game/phases/glitter_phase.h"
#include "game/phases/kurlos_phase.h"
#include "game/phases/kurlos_selection_phase.h"
#include "game/phases/kurlos_straightening_phase.h"
#include "tests/game/flow/flow_test_support.h"
#include "tests/support/case_name.h"

namespace {

// The level's skip flags and its kind, followed by which of the three phases must be skipped as a
// result.
struct SkipCase {
    const char* name;
    bool skipSelection, skipStraightening, skipGlitter;
    bool revenge, special;
    bool selectionSkipped, straighteningSkipped, glitterSkipped;
};

// Across the cases, the selection is skipped by its flag unless the level is special. The combing
// is skipped by its flag, by a revenge level or by a special one. The glitter follows its own
// flag.
class KurloPhaseSkips : public ::testing::TestWithParam<SkipCase> {};

TEST_P(KurloPhaseSkips, FollowTheLevelsFlagsRevengeAndSpecial) {
    const SkipCase& c = GetParam();
    eng::World world;
    eng::SceneObject& root = world.CreateObject("LevelController");
    // Stays inactive throughout: the phases are only asked whether they would be skipped and are
    // never played.
    root.SetActive(false);
    kurlos::BasePhase* phases[] = {
        &root.CreateChild("Selection").AddComponent<kurlos::KurlosSelectionPhase>(),
        &root.CreateChild("Straightening").AddComponent<kurlos::KurlosStraighteningPhase>(),
        &root.CreateChild("Glitter").AddComponent<kurlos::GlitterPhase>()};
    auto bb = std::make_shared<kurlos::Blackboard>();
    kurlos::LvlCData data;
    // A non-empty special type is what makes the level special here.
    if (c.special) data.SpecialType = "VIP";
    auto level = std::make_shared<kurlos::KurlosLevel>();
    level->SkippablePhases.KurlosSelection = c.skipSelection;
    level->SkippablePhases.KurlosStraightening = c.skipStraightening;
    level->SkippablePhases.Glitter = c.skipGlitter;
    level->RevengeLevel = c.revenge;
    bb->Add(&data);
    bb->Add(level.get());
    std::vector<bool> skipped;
    for (kurlos::BasePhase* phase : phases) {
        phase->SetBB(bb);
        skipped.push_back(phase->ShouldSkip(false));
    }
    // Compares the three answers together, in the order selection, straightening, glitter, so a
    // failure shows them all.
    EXPECT_EQ(skipped, (std::vector<bool>{c.selectionSkipped, c.straighteningSkipped, c.glitterSkipped}));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KurloPhaseSkips,
    ::testing::Values(SkipCase{"nothing skipped", false, false, false, false, false, false, false, false},
                      SkipCase{"every flag set", true, true, true, false, false, true, true, true},
                      // A special customer always chooses her kurlos, and never arrives tangled.
                      SkipCase{"special", true, false, true, false, true, false, true, true},
                      SkipCase{"revenge", false, false, true, true, false, false, true, true},
                      SkipCase{"revenge special", true, false, true, true, true, false, true, true}),
    [](const ::testing::TestParamInfo<SkipCase>& info) {
        return testing_support::CaseName(info.param.name);
    });

TEST(KurloPhases, WithNothingToDoEachStillEndsAndTheLevelGoesOn) {
    // Plays a whole level with a real controller and no places or clusters, then reads the trace
    // to see which phases were entered.
    flow_test::FlowWorld w;
    // The fourth level of the series runs the selection, the combing and the drawing.
    w.store->SetInt(kurlos::InventorySettings::KeyLastCompletedLevelIndex, 2);
    // The tools the phases look for must exist even though there is nothing for them to work on.
    eng::SceneObject& tools = w.world->CreateObject("KurlosTools");
    tools.CreateChild("KurlosTool").AddComponent<kurlos::KurlosTool>().SetEnabled(false);
    tools.CreateChild("KurlosStraighteningTool")
        .AddComponent<kurlos::KurlosStraighteningTool>()
        .SetEnabled(false);
    tools.CreateChild("CameraWalk").AddComponent<kurlos::CharacterInteraction>().SetEnabled(false);
    tools.CreateChild("KurlosSelectionTool").AddComponent<kurlos::KurlosSelectionTool>();

    eng::SceneObject& root = w.world->CreateObject("LevelController");
    // Activating the controller starts play, so this waits until the phases, the two event phases
    // and the trace are in place.
    root.SetActive(false);
    auto& started = root.CreateChild("GameStarted").AddComponent<kurlos::GameStartedPhase>();
    root.CreateChild("KurlosSelection").AddComponent<kurlos::KurlosSelectionPhase>();
    root.CreateChild("KurlosStraightening").AddComponent<kurlos::KurlosStraighteningPhase>();
    root.CreateChild("Kurlos").AddComponent<kurlos::KurlosPhase>();
    auto& ended = root.CreateChild("GameEnded").AddComponent<kurlos::GameEndedPhase>();
    auto& controller = root.AddComponent<kurlos::KurlosLevelController>();
    controller.LevelStartedEventPhase = &started;
    controller.LevelCompletedEventPhase = &ended;
    testing_support::TempDir traced;
    std::string error;
    // Opened before the controller is activated, or the entry into GameStarted would be lacking in
    // the trace.
    auto trace = eng::Trace::Open(traced.Path() / "t.jsonl", &error);
    ASSERT_TRUE(trace) << error;
    root.SetActive(true);

    // Ends as soon as the level completes. The cap of 120 frames turns a phase that never ends
    // into a failure instead of an endless loop, and the message below names that phase.
    for (int i = 0; i < 120 && controller.CompletedLevelCount() == 0; ++i) w.Frames(1);
    ASSERT_EQ(controller.CompletedLevelCount(), 1)
        << "stuck in " << controller.GetCurrentPhase()->Owner().Name();
    // Closes the trace, so that all its lines are in the file before it is read.
    trace.reset();
    std::vector<std::string> entered;
    std::ifstream in(traced.Path() / "t.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto e = nlohmann::json::parse(line);
        // The last completed index was set to 2, so the level played is Level_3. Entries of
        // another level, such as one that starts right after it, are left out.
        if (e["event"] == "phase_enter" && e["level"] == "Level_3") entered.push_back(e["phase"]);
    }
    EXPECT_EQ(entered, (std::vector<std::string>{"GameStarted", "KurlosSelection", "KurlosStraightening",
                                                 "Kurlos", "GameEnded"}));
    // Each of the three phases between the event phases asks for one interstitial, even when it
    // had nothing to do; the start and the end ask for none.
    EXPECT_EQ(w.ads->interstitials,
              (std::vector<std::string>{"KurlosSelection", "KurlosStraightening", "Kurlos"}));
}

}  // namespace
