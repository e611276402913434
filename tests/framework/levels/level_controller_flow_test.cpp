// The walk over a level's phases: the order of every call in a phase change, completions refused
// while a change is in flight, the end of a level, skipped levels and the guard against a series
// in which nothing ever runs.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/framework/levels/level_test_support.h"

namespace {

using levels_test::LevelWorld;
using levels_test::PhaseA;
using levels_test::PhaseB;
using levels_test::PhaseC;
using levels_test::RecordingPhase;
using levels_test::RecordingTransition;
using Calls = std::vector<std::string>;

// Gives a phase a transition that writes to the world's journal. With frames at 0 it ends within
// the call that starts it; with 1 or more the phase change has to wait.
RecordingTransition& AddTransition(LevelWorld& w, kurlos::LevelPhase& phase, const std::string& name,
                                   int frames) {
    auto transition = std::make_unique<RecordingTransition>();
    transition->journal = &w.journal;
    transition->name = name;
    transition->frames = frames;
    // Taken before the move, because the unique_ptr is empty afterwards. The phase's driver owns
    // the transition from then on; the reference stays valid while the driver keeps it, since
    // growing the vector moves pointers and not the object.
    RecordingTransition& ref = *transition;
    phase.TransitionDriver.Transitions.push_back(std::move(transition));
    return ref;
}

TEST(LevelFlow, PhaseChangeRunsItsStepsInOrder) {
    LevelWorld w;
    auto& a = w.AddPhase<PhaseA>("A");
    a.SendPhaseAnalyticsEvents = true;
    AddTransition(w, a, "A", 0);
    auto& b = w.AddPhase<PhaseB>("B");
    b.SendPhaseAnalyticsEvents = true;
    // B would stay current until someone completed it; completing itself lets the second change
    // chain into the third within one frame.
    b.IsAutoCompletePhase = true;
    AddTransition(w, b, "B", 1);
    auto& c = w.AddPhase<PhaseC>("C");
    // C never finishes entering, which keeps the flow from running on into the end of the level
    // and the next setup.
    c.enterForever = true;
    auto& controller = w.Activate();
    // Set before the first frame, since that frame sets up the level and already sends the started
    // event for A.
    controller.LevelStartedEventPhase = &a;
    controller.LevelCompletedEventPhase = &c;

    w.Frames(1);
    // Setup resets and disables each phase before the first one is enabled, so no phase starts
    // with state from an earlier level. The level's started event comes after the transition but
    // ahead of A.enter, while the phase's own started event waits until A has been entered.
    EXPECT_EQ(w.journal.calls,
              (Calls{"setup L0", "A.phaseReset", "A.levelReset", "A.disable", "B.phaseReset", "B.levelReset",
                     "B.disable", "C.phaseReset", "C.levelReset", "C.disable", "A.enable",
                     "beforeTransition ->A", "A.transition", "afterTransition", "levelStarted 0", "A.enter",
                     "A.entered", "phaseStarted A level 0 id 0"}));
    EXPECT_TRUE(a.HasEnteredPhase());
    EXPECT_FALSE(controller.IsTriggeringLevelPhase());

    // Cleared so that the next expectation holds just the calls made by the change from A to B.
    w.journal.Clear();
    a.Complete();
    // B's transition takes a frame: the change waits for it, with A still active.
    EXPECT_EQ(w.journal.calls, (Calls{"phaseCompleted A level 0 id 0", "A.exit", "A.phaseReset", "B.enable",
                                      "beforeTransition A>B", "B.transition"}));
    EXPECT_TRUE(controller.IsTriggeringLevelPhase());
    EXPECT_FALSE(a.HasEnteredPhase());
    EXPECT_TRUE(a.Owner().ActiveSelf());

    w.journal.Clear();
    // One frame is all B's transition needs. A is disabled only after that transition, so the two
    // phases overlap while it plays.
    w.Frames(1);
    // B completes itself once entered, which starts the change to C at once.
    EXPECT_EQ(w.journal.calls,
              (Calls{"afterTransition", "A.disable", "B.enter", "B.entered", "phaseStarted B level 0 id 1",
                     "phaseCompleted B level 0 id 1", "B.exit", "B.phaseReset", "C.enable",
                     "beforeTransition B>C", "afterTransition", "B.disable", "levelCompleted 0", "C.enter"}));
    EXPECT_FALSE(a.Owner().ActiveSelf());
    // The index already points at C (A is 0, B is 1, C is 2) although C is still entering, and the
    // last level phase index names B, the phase it came from.
    EXPECT_EQ(controller.CurrentPhaseIndex(), 2);
    EXPECT_EQ(controller.LastLevelPhaseIndex(), 1);
    EXPECT_EQ(controller.GetCurrentPhase(), &c);
}

// The flow-wide switch wins over the settings of the phase: A asks for its events and is also the
// phase that triggers the level's started event, yet neither is sent.
TEST(LevelFlow, AnalyticsStayQuietWhenSwitchedOff) {
    LevelWorld w;
    w.flow->sendAnalyticsEvents = false;
    auto& a = w.AddPhase("A");
    a.SendPhaseAnalyticsEvents = true;
    w.AddPhase("B").enterForever = true;
    auto& controller = w.Activate();
    controller.LevelStartedEventPhase = &a;
    w.Frames(1);
    a.Complete();
    EXPECT_TRUE(w.journal.Has("B.enter"));
    for (const auto& call : w.journal.calls) {
        // rfind with position 0 returns 0 only when the call starts with the word. That catches
        // "levelStarted" and "phaseStarted" but lets "A.phaseReset" pass.
        EXPECT_NE(call.rfind("level", 0), 0u) << call;
        EXPECT_NE(call.rfind("phase", 0), 0u) << call;
    }
}

// A completion that arrives while the change to that very phase is still running is dropped with a
// warning. It is not remembered for later.
TEST(LevelFlow, CompletingDuringTheChangeIsRefused) {
    LevelWorld w;
    auto& eager = w.AddPhase("Eager");
    // The phase asks for its completion from inside its own enter step, before the change to it
    // has ended.
    eager.completeInsideEnter = true;
    auto& next = w.AddPhase("Next");
    auto& controller = w.Activate();
    eng::LogCapture log;
    w.Frames(1);
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Warning,
                     "You are trying to complete a phase while a transition (to phase Eager) is happening. "
                     "Too eager on the complete trigger? :)"));
    // The level waits on the eager phase for a completion that comes later.
    EXPECT_EQ(controller.GetCurrentPhase(), &eager);
    EXPECT_TRUE(w.journal.Has("Eager.entered"));
    EXPECT_FALSE(w.journal.Has("Next.enable"));
    // Further frames would bring up Next if the refused completion had been queued.
    w.Frames(3);
    EXPECT_FALSE(w.journal.Has("Next.enable"));

    // The same call is accepted now, because the change has ended and Eager has been entered.
    eager.Complete();
    EXPECT_TRUE(w.journal.Has("Next.enter"));
    EXPECT_EQ(controller.GetCurrentPhase(), &next);
}

TEST(LevelFlow, CompletingWhileATransitionPlaysIsRefused) {
    LevelWorld w;
    auto& a = w.AddPhase("A");
    auto& b = w.AddPhase("B");
    // Two frames of transition keep the change from A to B open for both of the calls that follow.
    AddTransition(w, b, "B", 2);
    w.AddPhase("C");
    auto& controller = w.Activate();
    w.Frames(1);
    a.Complete();
    // Captured after the first completion, so the two counted warnings belong to the refused
    // calls.
    eng::LogCapture log;
    a.Complete();
    // The phase being left and the phase being entered are refused alike. The message names the
    // phase the change leads to, which is B for both calls.
    b.Complete();
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Warning,
                     "You are trying to complete a phase while a transition (to phase B) is happening. Too "
                     "eager on the complete trigger? :)"));
    // Three frames outlast the two-frame transition. B is then current, and since its early
    // completion was dropped, C is not enabled.
    w.Frames(3);
    EXPECT_EQ(controller.GetCurrentPhase(), &b);
    EXPECT_FALSE(w.journal.Has("C.enable"));
}

TEST(LevelFlow, LastPhaseCompletesTheLevelAndSetsUpTheNext) {
    LevelWorld w;
    auto& a = w.AddPhase("A");
    a.IsAutoCompletePhase = true;
    // Entering takes a frame, so the first Frames call stops inside level 0 and the second one
    // ends it. Without the wait the level would end in the frame that began it.
    a.enterFrames = 1;
    auto& controller = w.Activate();
    eng::LogCapture log;
    w.Frames(1);
    EXPECT_EQ(controller.CurrentLevel(), w.LevelAt(0));
    w.Frames(1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Reached the end, gonna start next level"));
    // Completing the only phase ends the level: index 0 is saved, the number shown to the player
    // reads 2, and the next level is set up within the same frame.
    EXPECT_EQ(w.inventory->saved, (std::vector<int>{0}));
    EXPECT_EQ(w.inventory->shown, 2);
    EXPECT_EQ(controller.CurrentLevel(), w.LevelAt(1));
    EXPECT_EQ(controller.CompletedLevelCount(), 1);
    // The phase was reset for the new level and is being entered again.
    EXPECT_EQ(w.journal.After("setup L1"), (Calls{"A.phaseReset", "A.levelReset", "A.disable", "A.enable",
                                                  "beforeTransition ->A", "afterTransition", "A.enter"}));
}

// What the inventory remembers and the global index the flow should start at.
struct ResumeCase {
    // Index of the last level finished; -1 stands for a player who has finished none.
    int lastCompleted;
    int firstLevel;
};

TEST(LevelFlow, FirstFrameStartsAfterTheLastCompletedLevel) {
    // The start is the index after the last completed one, wrapped over the nine levels of the
    // default series. 3 gives 4, 8 gives 9 mod 9 = 0, and 20 gives 21 mod 9 = 3, so a stored index
    // beyond the end of the series still yields a level.
    const ResumeCase cases[] = {{-1, 0}, {3, 4}, {8, 0}, {20, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE("last completed " + std::to_string(c.lastCompleted));
        // A new world for each case, because the inventory is read when the first frame picks the
        // level.
        LevelWorld w;
        w.AddPhase("A").enterForever = true;
        w.inventory->lastCompleted = c.lastCompleted;
        auto& controller = w.Activate();
        w.Frames(1);
        EXPECT_EQ(controller.GetCurrentGlobalLevelIndex(), c.firstLevel);
        EXPECT_FALSE(controller.IsSpecial());
        EXPECT_FALSE(controller.IsRestart());
    }
}

TEST(LevelFlow, AfterTheLastLevelComesTheFirst) {
    LevelWorld w;
    auto& a = w.AddPhase("A");
    a.enterForever = true;
    // With 7 completed the flow starts at 8, the last level of the series.
    w.inventory->lastCompleted = 7;
    w.inventory->shown = 8;
    auto& controller = w.Activate();
    w.Frames(1);
    EXPECT_EQ(controller.GetCurrentGlobalLevelIndex(), 8);
    // The level can be completed from outside even though its phase is still entering; the next
    // level is set up before the call returns.
    controller.CompleteLevel(true);
    EXPECT_EQ(w.inventory->saved, (std::vector<int>{8}));
    EXPECT_EQ(controller.GetCurrentGlobalLevelIndex(), 0);
    // The number the player sees keeps counting while the index loops.
    EXPECT_EQ(controller.GetDisplayableCurrentLevel(), 9);
}

TEST(LevelFlow, LevelWhoseEveryPhaseSkipsCompletesInTheSameCall) {
    LevelWorld w;
    auto& a = w.AddPhase("A");
    // The skip applies to L0 alone, so L1 runs A as usual, and A's endless entering stops the flow
    // there.
    a.skipOnLevels = {"L0"};
    a.enterForever = true;
    auto& b = w.AddPhase("B");
    b.skipOnLevels = {"L0"};
    auto& controller = w.Activate();
    eng::LogCapture log;
    w.Frames(1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Reached the end, gonna start next level"));
    EXPECT_EQ(w.inventory->saved, (std::vector<int>{0}));
    EXPECT_EQ(controller.CurrentLevel(), w.LevelAt(1));
    // The calls of level 0 are those ahead of the next setup. If that setup were absent, find
    // would return the end and the whole journal would be compared.
    Calls level0(w.journal.calls.begin(),
                 std::find(w.journal.calls.begin(), w.journal.calls.end(), "setup L1"));
    // A skipped phase is reset and disabled by the setup like the others, but is never enabled,
    // exited or given a transition.
    EXPECT_EQ(level0, (Calls{"setup L0", "A.phaseReset", "A.levelReset", "A.disable", "B.phaseReset",
                             "B.levelReset", "B.disable", "A.skip", "B.skip"}));
    EXPECT_TRUE(w.journal.Has("A.enter"));
    // One level without a running phase is legal. The error is kept for a whole lap of them.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

// Two ways for a level to end without waiting for a frame: its phases are all skipped, or it holds
// only instant phases that finish as soon as they act.
enum class NothingRuns { EveryPhaseSkips, OnlyInstantPhases };

// When no phase waits, each level completes within the call that set it up, and the flow would
// loop through the series without ever returning to the frame. The guard ends this after one lap.
TEST(LevelFlow, SeriesWhereNothingWaitsStopsAfterOneLap) {
    for (NothingRuns kind : {NothingRuns::EveryPhaseSkips, NothingRuns::OnlyInstantPhases}) {
        SCOPED_TRACE(kind == NothingRuns::EveryPhaseSkips ? "every phase skips" : "only instant phases");
        LevelWorld w;
        if (kind == NothingRuns::EveryPhaseSkips) {
            w.AddPhase("A").skip = true;
            w.AddInstant("I").skip = true;
        } else {
            w.AddInstant("I");
            w.AddInstant("J");
        }
        auto& controller = w.Activate();
        eng::LogCapture log;
        w.Frames(1);
        // One setup for each of the nine levels. The tenth, which would begin a second lap, does
        // not happen.
        EXPECT_EQ(controller.setups, 9);
        // The levels still count as completed while the lap runs, so each index is saved once.
        // After 8 the index wraps, which is why the message names level 0.
        EXPECT_EQ(w.inventory->saved, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
        EXPECT_TRUE(
            log.Contains(eng::LogLevel::Error,
                         "A whole lap of the level series went by without any phase waiting for a frame "
                         "(every phase was skipped or ended at once). Stopping the level flow at level 0."));
        if (kind == NothingRuns::OnlyInstantPhases) {
            // The instant phases do their work on each level of the lap; the guard steps in only
            // after the ninth.
            EXPECT_EQ(w.journal.Count("I.action"), 9);
        }
        // Stopped for good: later frames start nothing.
        w.Frames(2);
        EXPECT_EQ(controller.setups, 9);
    }
}

TEST(LevelFlow, InstantPhaseRunsWhileThePreviousLevelPhaseIsStillActive) {
    LevelWorld w;
    auto& a = w.AddPhase("A");
    auto& i = w.AddInstant("I");
    // The instant phase notes in the journal whether this object is active at the moment it acts.
    i.watch = &a.Owner();
    auto& b = w.AddPhase("B");
    auto& controller = w.Activate();
    w.Frames(1);
    w.journal.Clear();
    a.Complete();
    // The instant phase acts before A exits. The change itself runs from A to B, so the transition
    // calls name those two and pass over I.
    EXPECT_EQ(w.journal.calls,
              (Calls{"I.action (A active)", "A.exit", "A.phaseReset", "B.enable", "beforeTransition A>B",
                     "afterTransition", "A.disable", "B.enter", "B.entered"}));
    EXPECT_EQ(controller.GetCurrentPhase(), &b);
}

// The phase the flow is changing to is destroyed while the phase before it exits: the change says
// so and goes on with the phase after it, instead of waiting for ever.
TEST(LevelFlow, PhaseDestroyedWhileTheChangeToItWaitsIsPassedOver) {
    LevelWorld w;
    w.flow->sendAnalyticsEvents = false;
    auto& a = w.AddPhase<PhaseA>("A");
    // Two frames of exit hold the change open after A completes, which leaves time to destroy B
    // before it is enabled.
    a.exitFrames = 2;
    auto& b = w.AddPhase<PhaseB>("B");
    w.AddPhase<PhaseC>("C").enterForever = true;
    w.AddPhaseComponent("OnlyA", {&PhaseA::StaticType()});
    auto& controller = w.Activate();
    w.Frames(1);
    a.Complete();
    b.Owner().Destroy();
    eng::LogCapture log;
    // Cleared after the completion, so the list below starts with what the frames do once A's exit
    // is over.
    w.journal.Clear();
    w.Frames(4);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "The phase being entered was destroyed during the change; going on with the one "
                             "after it."));
    // Without its target the change turns into a fresh start at C. A is disabled before C is
    // enabled and the transition names no phase to come from, whereas an ordinary change keeps the
    // old phase active until the transition is over.
    EXPECT_EQ(w.journal.calls, (Calls{"A.phaseReset", "A.disable", "C.enable", "beforeTransition ->C",
                                      "afterTransition", "C.enter"}));
    EXPECT_TRUE(controller.IsTriggeringLevelPhase());  // C is still entering
}

TEST(LevelFlow, PhaseOfAnUnknownKindStopsTheFlow) {
    LevelWorld w;
    // Placed ahead of "After", so that phase would be enabled only if the flow walked past the
    // unknown one.
    w.root->CreateChild("Odd").AddComponent<levels_test::OddPhase>();
    w.AddPhase("After");
    auto& controller = w.Activate();
    eng::LogCapture log;
    w.Frames(2);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "CRITICAL -- Unknown phase type OddPhase"));
    EXPECT_FALSE(w.journal.Has("After.enable"));
    // The unknown phase is neither skipped nor treated as the end of the level: nothing is saved,
    // and the single setup below shows that no other level begins.
    EXPECT_TRUE(w.inventory->saved.empty());
    EXPECT_EQ(controller.setups, 1);
}

TEST(LevelFlow, RestartDuringAPhaseChangeLeavesOneChangeRunning) {
    LevelWorld w;
    auto& a = w.AddPhase("A");
    // Three frames of entering make sure the restart arrives while the first change is still under
    // way.
    a.enterFrames = 3;
    auto& b = w.AddPhase("B");
    auto& controller = w.Activate();
    w.Frames(1);
    EXPECT_TRUE(controller.IsTriggeringLevelPhase());
    eng::LogCapture log;
    controller.RestartLevel();
    // Five frames are enough for both the abandoned change and the new one to finish entering. If
    // the first were still alive, A would be entered twice.
    w.Frames(5);
    // Only the restarted level's change finished entering A.
    EXPECT_EQ(w.journal.Count("A.entered"), 1);
    EXPECT_FALSE(controller.IsTriggeringLevelPhase());
    // The restart replaces the running change without a warning, unlike a completion made during
    // one.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
    a.Complete();
    EXPECT_EQ(controller.GetCurrentPhase(), &b);
    // A second change left over from before the restart would enable B again.
    EXPECT_EQ(w.journal.Count("B.enable"), 1);
}

TEST(LevelFlow, PhasesOnInactiveObjectsAreNotCollected) {
    LevelWorld w;
    w.AddPhase("A").enterForever = true;
    auto& off = w.AddPhase("Off");
    // Switched off before activation, because that is when the controller collects its phases; the
    // check below needs no frame.
    off.Owner().SetActive(false);
    auto& controller = w.Activate();
    ASSERT_EQ(controller.AllPhases().size(), 1u);
    EXPECT_EQ(controller.AllPhases()[0].Get()->Owner().Name(), "A");
    // A phase that is not collected is not given a controller either.
    EXPECT_EQ(off.LvlC(), nullptr);
}

// The flow needs both an inventory and a level series. Lacking either one it logs an error and
// sets up no level at all.
TEST(LevelFlow, MissingInventoryOrSeriesStartsNoLevel) {
    {
        LevelWorld w;
        w.AddPhase("A");
        w.inventory->Owner().Destroy();
        // A frame passes between destroying the inventory and activating the controller, so the
        // controller starts in a scene where the inventory is already gone.
        w.Frames(1);
        auto& controller = w.Activate();
        eng::LogCapture log;
        w.Frames(1);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                                 "Missing Inventory on scene. You must have an Inventory for "
                                 "the LevelController to properly work."));
        EXPECT_EQ(controller.setups, 0);
    }
    {
        LevelWorld w;
        // The inventory is present in this world, so the missing series alone has to stop the
        // flow.
        w.flow->levelSeries = nullptr;
        w.AddPhase("A");
        auto& controller = w.Activate();
        eng::LogCapture log;
        w.Frames(1);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Missing level series from Level Flow Settings."));
        EXPECT_EQ(controller.setups, 0);
    }
}

}  // namespace
