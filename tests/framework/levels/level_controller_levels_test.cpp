// Which level comes next and what the controller publishes about it: special variants, restarts,
// the day and level numbers shown to the player, analytics numbering and per-level records.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "framework/levels/level_end_destroyable.h"
#include "tests/framework/levels/level_test_support.h"

namespace {

// Two kinds of phase subject.
class Mannequin : public eng::Component {
    // Carries no data. The two components differ only by type, which is what the blackboard tells
    // subjects apart by.
    KURLOS_COMPONENT(Mannequin, eng::Component)
};
class WigStand : public eng::Component {
    KURLOS_COMPONENT(WigStand, eng::Component)
};

}  // namespace

// Registration lets the JSON templates further down create these components by type name.
KURLOS_REGISTER(Mannequin)
KURLOS_REGISTER(WigStand)

namespace {

using levels_test::LevelWorld;
using levels_test::RecordingPhase;

// One phase that completes itself a frame after entering: each level takes two frames.
RecordingPhase& AddQuickPhase(LevelWorld& w, const std::string& name = "A") {
    auto& phase = w.AddPhase(name);
    phase.IsAutoCompletePhase = true;
    // The frame spent entering makes levels end one at a time. Without it a level would be over as
    // soon as it began, and one call could run through several of them.
    phase.enterFrames = 1;
    return phase;
}

// The two conditions for a special variant and whether it is expected to play after level 0.
struct SpecialCase {
    bool specialAfterLevel;
    bool adReady;
    bool playsSpecial;
};

TEST(LevelSequence, SpecialVariantNeedsTheFlagAndAReadyVideo) {
    // Both conditions have to hold. Each one alone leads straight on to level 1.
    const SpecialCase cases[] = {
        {false, false, false},
        {false, true, false},
        {true, false, false},
        {true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("special after level ") + (c.specialAfterLevel ? "yes" : "no") + ", video " +
                     (c.adReady ? "ready" : "not ready"));
        LevelWorld w;
        w.LevelAt(0)->SpecialAfterLevel = c.specialAfterLevel;
        w.LevelAt(0)->SpecialType = "VIP";
        w.ads->ready = c.adReady;
        AddQuickPhase(w);
        auto& controller = w.Activate();
        // The first frame starts level 0 and the second completes it, so the checks look at
        // whatever was set up next.
        w.Frames(2);
        // Level 0 itself was completed in every case, so it is saved whether or not its variant
        // follows.
        EXPECT_EQ(w.inventory->saved, (std::vector<int>{0}));
        EXPECT_EQ(controller.IsSpecial(), c.playsSpecial);
        // The variant shares the index of its level. The index therefore stays at 0 while the
        // variant plays and moves to 1 otherwise.
        EXPECT_EQ(controller.GetCurrentGlobalLevelIndex(), c.playsSpecial ? 0 : 1);
    }
}

// The variant is an extra round on the same level. Finishing it leaves the saved progress and the
// shown number alone and leads to the next index.
TEST(LevelSequence, CompletingTheSpecialVariantSavesNothingAndMovesOn) {
    LevelWorld w;
    w.LevelAt(0)->SpecialAfterLevel = true;
    w.LevelAt(0)->SpecialType = "VIP";
    w.ads->ready = true;
    AddQuickPhase(w);
    auto& controller = w.Activate();
    w.Frames(2);
    ASSERT_TRUE(controller.IsSpecial());
    // The id joins the level's index with the type of its variant.
    EXPECT_EQ(controller.GetCurrentLevelId(), "Level_0_VIP");
    kurlos::LvlCData* data = controller.GetBlackboard().Get<kurlos::LvlCData>();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->IsSpecial());
    EXPECT_EQ(data->SpecialType, std::optional<std::string>("VIP"));
    // Raised by completing the ordinary level 0. The same value after the variant shows that the
    // variant adds nothing.
    EXPECT_EQ(w.inventory->shown, 2);

    // One frame is enough, as the variant was set up and began entering at the end of the previous
    // call.
    w.Frames(1);
    // Never a special after a special, although the level still has the flag and a video is ready.
    EXPECT_FALSE(controller.IsSpecial());
    EXPECT_EQ(controller.GetCurrentGlobalLevelIndex(), 1);
    EXPECT_EQ(w.inventory->saved, (std::vector<int>{0}));
    EXPECT_EQ(w.inventory->shown, 2);
    // This counter includes the variant, so it reads 2 while only one level has been saved.
    EXPECT_EQ(controller.CompletedLevelCount(), 2);
    // Fetched again instead of using the earlier pointer, because each setup refills the
    // blackboard.
    EXPECT_FALSE(controller.GetBlackboard().Get<kurlos::LvlCData>()->IsSpecial());
}

TEST(LevelSequence, CompleteLevelWithoutTheSpecialCheckGoesStraightOn) {
    LevelWorld w;
    w.LevelAt(0)->SpecialAfterLevel = true;
    // The flag is set and a video is ready, so only the false argument keeps the variant from
    // playing.
    w.ads->ready = true;
    w.AddPhase("A").enterForever = true;
    auto& controller = w.Activate();
    w.Frames(1);
    controller.CompleteLevel(false);
    EXPECT_FALSE(controller.IsSpecial());
    EXPECT_EQ(controller.GetCurrentGlobalLevelIndex(), 1);
}

TEST(LevelSequence, RestartSkipsItsPhasesAndSavesAgainOnCompletion) {
    LevelWorld w;
    auto& once = w.AddPhase("Once");
    once.SkipWhenRestart = true;
    auto& instant = w.AddInstant("OnceInstant");
    instant.SkipWhenRestart = true;
    auto& always = w.AddPhase("Always");
    auto& controller = w.Activate();
    w.Frames(1);
    // Completing Once runs the instant phase and goes on to Always within the call.
    once.Complete();
    EXPECT_TRUE(w.journal.Has("OnceInstant.action"));
    always.Complete();
    ASSERT_EQ(w.inventory->saved, (std::vector<int>{0}));
    ASSERT_EQ(controller.GetCurrentGlobalLevelIndex(), 1);

    // Cleared so that the calls checked below come from the restart and not from the first run of
    // the phases.
    w.journal.Clear();
    // The restart skips both marked phases and reaches Always before it returns. The level index
    // does not change.
    controller.RestartLevel();
    EXPECT_TRUE(controller.IsRestart());
    EXPECT_EQ(controller.GetCurrentGlobalLevelIndex(), 1);
    EXPECT_TRUE(w.journal.Has("Once.skip"));
    EXPECT_FALSE(w.journal.Has("Once.enable"));
    EXPECT_TRUE(w.journal.Has("OnceInstant.skip"));
    EXPECT_FALSE(w.journal.Has("OnceInstant.action"));
    EXPECT_EQ(controller.GetCurrentPhase(), &always);
    always.Complete();
    // A restarted level is an ordinary level: its completion is saved again.
    EXPECT_EQ(w.inventory->saved, (std::vector<int>{0, 1}));
    // The shown number was 2 after level 0 and goes up once more for the restarted level.
    EXPECT_EQ(w.inventory->shown, 3);
    // The restart mark belongs to one run of a level; moving on to the next one clears it.
    EXPECT_FALSE(controller.IsRestart());
}

// A level and where it should be found: its day, its place in that day, and the day number the
// player sees.
struct DayCase {
    int level;
    // Counts each day from 0, including those that are not shown.
    int dayIndex;
    int inDay;
    int dayLevels;
    // Counts from 1 and leaves out hidden days that came earlier.
    int shownDay;
};

TEST(LevelNumbers, DayNumberCountsOnlyShownDays) {
    // Days: L0 L1 | L2 (not shown) | L3 L4 | L5
    LevelWorld w({2, 1, 2, 1});
    // The shown number is one more than the shown days before the current one. L2 in the hidden
    // day gets 2, L3 in the day after it gets 2 as well, and L5 gets 3.
    w.Series().Days[1]->DontShowDayUI = true;
    w.AddPhase("A").enterForever = true;
    // Loading a level directly leaves this number alone, so it reads 7 for each of the levels
    // below.
    w.inventory->shown = 7;
    auto& controller = w.Activate();
    w.Frames(1);
    const DayCase cases[] = {
        {0, 0, 0, 2, 1}, {1, 0, 1, 2, 1}, {2, 1, 0, 1, 2}, {3, 2, 0, 2, 2}, {4, 2, 1, 2, 2}, {5, 3, 0, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Jumps straight to the level while the previous one is still entering its phase. No
        // completion is needed first.
        controller.LoadLevel(w.LevelAt(c.level), false);
        EXPECT_EQ(controller.GetCurrentGlobalLevelIndex(), c.level);
        EXPECT_EQ(controller.GetCurrentDayIndex(), c.dayIndex);
        EXPECT_EQ(controller.GetCurrentLevelInDayIndex(), c.inDay);
        EXPECT_EQ(controller.GetDisplayableCurrentDay(), c.shownDay);
        EXPECT_EQ(controller.GetDisplayableCurrentLevel(), 7);
        EXPECT_EQ(controller.GetCurrentLevelId(), "Level_" + std::to_string(c.level));
        kurlos::LvlCData* data = controller.GetBlackboard().Get<kurlos::LvlCData>();
        ASSERT_TRUE(data);
        EXPECT_EQ(data->CurrentDayIndex, c.dayIndex);
        EXPECT_EQ(data->CurrentLevelInDayIndex, c.inDay);
        EXPECT_EQ(data->LevelCountInDay, c.dayLevels);
        EXPECT_FALSE(data->IsSpecial());
        // The day record has to agree with the day index, hidden or not.
        EXPECT_EQ(controller.CurrentDay(), w.Series().Days[static_cast<size_t>(c.dayIndex)].get());
    }
}

TEST(LevelNumbers, PhaseIdsCountOnlyReportingLevelPhases) {
    LevelWorld w;
    w.AddPhase("A").SendPhaseAnalyticsEvents = true;
    w.AddInstant("I");
    w.AddPhase("B");
    w.AddPhase("C").SendPhaseAnalyticsEvents = true;
    auto& controller = w.Activate();
    // The id is the number of reporting level phases up to and including the given index, less
    // one. A gives 0; the instant phase and the silent B stay at 0; C gives 1. Before the first
    // phase the result is -1.
    const std::pair<int, int> cases[] = {{-1, -1}, {0, 0}, {1, 0}, {2, 0}, {3, 1}};
    for (const auto& [phase, id] : cases) EXPECT_EQ(controller.GetPhaseId(phase), id) << "phase " << phase;
}

TEST(LevelNumbers, SpecialLevelIdCountsEarlierSpecialsOfTheSameType) {
    LevelWorld w({5});
    // Whether a variant follows the level, and the type it would have. Level 4 names a type
    // without the flag, to show that such a level is not counted itself.
    const std::pair<bool, const char*> levels[] = {
        {true, "VIP"}, {false, ""}, {true, "VIP"}, {true, "Revenge"}, {false, "VIP"}};
    for (int i = 0; i < 5; ++i) {
        w.LevelAt(i)->SpecialAfterLevel = levels[i].first;
        w.LevelAt(i)->SpecialType = levels[i].second;
    }
    auto& a = w.AddPhase("A");
    a.SendPhaseAnalyticsEvents = true;
    a.enterForever = true;
    auto& controller = w.Activate();
    w.Frames(1);
    // The id counts flagged levels of the same type up to and including this one, less one. Level
    // 2 finds levels 0 and 2 and gets 1. Level 3 is the first of its type and gets 0. Level 4 is
    // not flagged, but finds the same two and also gets 1.
    const std::pair<int, int> cases[] = {{0, 0}, {1, -1}, {2, 1}, {3, 0}, {4, 1}};
    for (const auto& [level, id] : cases) {
        controller.LoadLevel(w.LevelAt(level), false);
        EXPECT_EQ(controller.GetSpecialLevelId(), id) << "level " << level;
    }
    // The phase's started event is sent once entering is over, so the phase has to be able to
    // finish.
    a.enterForever = false;
    w.journal.Clear();
    controller.LoadLevel(w.LevelAt(2), true);
    // Level 2 keeps its own index in the event, and the number after the type is the special id
    // from the table above.
    EXPECT_TRUE(w.journal.Has("phaseStarted A level 2 id 0 special VIP #1"));
}

TEST(LevelRecords, SetupPublishesTheLevelItsDayAndTheControllerData) {
    LevelWorld w;
    eng::SceneObject& holder = w.world.CreateObject("Subjects");
    w.AddPhase("A").enterForever = true;
    auto& controller = w.Activate();
    // Assigned before the first frame, as the setup copies it into the published data.
    controller.PhaseSubjectHolder = &holder;
    w.Frames(1);
    controller.LoadLevel(w.LevelAt(4), false);
    kurlos::Blackboard& bb = controller.GetBlackboard();
    // The same record can be looked up by its own type and, on the next line, by the base type, so
    // code that knows only Level still finds it.
    EXPECT_EQ(bb.Get<levels_test::TestLevel>(), w.LevelAt(4));
    EXPECT_EQ(bb.Get<kurlos::Level>(), w.LevelAt(4));
    EXPECT_EQ(bb.Get<kurlos::LevelDay>(), w.Series().Days[1].get());
    kurlos::LvlCData* data = bb.Get<kurlos::LvlCData>();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->PhaseSubjectHolder.Get(), &holder);
    EXPECT_EQ(data->Transform.Get(), &controller.Owner());
    // An ordinary level leaves the type unset, which is how the data differs from that of a
    // variant.
    EXPECT_FALSE(data->SpecialType.has_value());

    // The blackboard is refilled, not added to: what a level left in it is gone.
    eng::SceneObject& stray = w.world.CreateObject("Stray");
    // Something added by hand in the middle of a level, to be looked for after the restart.
    bb.Add(&stray);
    controller.RestartLevel();
    EXPECT_EQ(bb.Get<eng::SceneObject>(), nullptr);
}

TEST(LevelRecords, LevelEndDestroyablesGoAtTheNextSetup) {
    LevelWorld w;
    w.AddPhase("A").enterForever = true;
    auto& controller = w.Activate();
    w.Frames(1);
    eng::SceneObject& marked = w.world.CreateObject("Marked");
    auto* target = &marked.AddComponent<levels_test::RecordingSwitch>();
    // Marking hands back the component it was given, so it can wrap an expression.
    EXPECT_EQ(kurlos::LevelEndDestroyable::DestroyAtLevelEnd(target), target);
    // Marking the same object twice must not add a second marker.
    kurlos::LevelEndDestroyable::DestroyAtLevelEnd(target);
    EXPECT_EQ(marked.GetComponents<kurlos::LevelEndDestroyable>().size(), 1u);
    eng::SceneObject& hidden = w.world.CreateObject("Hidden");
    kurlos::LevelEndDestroyable::Mark(hidden);
    // Inactive objects have to be found by the clean-up as well, or they would stay behind in
    // later levels.
    hidden.SetActive(false);
    eng::SceneObject& kept = w.world.CreateObject("Kept");
    // These references turn false once their object is destroyed, so they can be tested
    // afterwards, when a plain C++ reference would dangle.
    eng::Ref<eng::SceneObject> markedRef(marked), hiddenRef(hidden), keptRef(kept);

    // An ordinary frame leaves marked objects alone. It takes the setup of another level to remove
    // them.
    w.Frames(1);
    EXPECT_TRUE(markedRef);
    controller.CompleteLevel(true);
    // A frame passes after the setup before the references are checked, so the destruction has
    // gone through.
    w.Frames(1);
    EXPECT_FALSE(markedRef);
    EXPECT_FALSE(hiddenRef);
    EXPECT_TRUE(keptRef);
}

TEST(LevelRecords, SubjectsGoUnderTheHolderAtItsStartingPlace) {
    LevelWorld w;
    w.content.Write("templates/subject.json", R"({"name": "Subject", "position": [0, 1, 0]})");
    eng::SceneObject& holder = w.world.CreateObject("Holder");
    holder.SetPosition({1, 2, 3});
    holder.SetLocalScale({2, 2, 2});
    w.AddPhase("A").enterForever = true;
    // The holder is handed over during activation, before it is moved below, so that its starting
    // place is the one at (1, 2, 3) with scale 2.
    auto& controller = w.Activate([&](levels_test::TestController& c) { c.PhaseSubjectHolder = &holder; });
    w.Frames(1);
    // Moved and rescaled on purpose: creating a subject has to put the holder back to its starting
    // place first.
    holder.SetPosition({5, 5, 5});
    holder.SetLocalScale({1, 1, 1});
    eng::SceneObject* subject = controller.InstantiateSubject("templates/subject.json");
    ASSERT_TRUE(subject);
    EXPECT_EQ(subject->Parent(), &holder);
    EXPECT_EQ(holder.Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(holder.LocalScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(subject->LocalPosition(), glm::vec3(0, 1, 0));
    // The subject keeps its local place and takes on the holder's: scale 2 times (0, 1, 0), plus
    // (1, 2, 3), gives (1, 4, 3).
    EXPECT_EQ(subject->Position(), glm::vec3(1, 4, 3));
    // This template has no component to be published by, so the object itself goes on the
    // blackboard.
    EXPECT_EQ(controller.GetBlackboard().Get<eng::SceneObject>(), subject);
}

TEST(LevelRecords, SubjectsOfDifferentKindsArePublishedSideBySide) {
    LevelWorld w;
    w.content.Write("templates/mannequin.json",
                    R"({"name": "Mannequin", "components": [{"type": "Mannequin"}]})");
    w.content.Write("templates/wig_stand.json",
                    R"({"name": "WigStand", "components": [{"type": "WigStand"}]})");
    w.AddPhase("A").enterForever = true;
    auto& controller = w.Activate();
    w.Frames(1);
    // Captured before both subjects are made, so a warning from publishing the second beside the
    // first would be counted.
    eng::LogCapture log;
    eng::SceneObject* mannequin = controller.InstantiateSubject("templates/mannequin.json");
    eng::SceneObject* stand = controller.InstantiateSubject("templates/wig_stand.json");
    ASSERT_TRUE(mannequin && stand);
    const kurlos::Blackboard& bb = controller.GetBlackboard();
    EXPECT_EQ(bb.Get<Mannequin>(), mannequin->GetComponent<Mannequin>());
    EXPECT_EQ(bb.Get<WigStand>(), stand->GetComponent<WigStand>());
    // A subject that has a component is published under that component's type and not as a plain
    // object.
    EXPECT_EQ(bb.Get<eng::SceneObject>(), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST(LevelRecords, LevelOfAnotherRecordTypeStopsTheSetup) {
    LevelWorld w;
    auto other = std::make_shared<levels_test::OtherLevel>();
    other->SetName("Stranger");
    // Put in the place of the first level, so the first setup meets a record of the wrong type.
    w.Series().Days[0]->Levels[0] = other;
    w.AddPhase("A");
    auto& controller = w.Activate();
    eng::LogCapture log;
    w.Frames(1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "The level 'Stranger' is a OtherLevel, not a TestLevel."));
    // The type is checked before the setup starts: nothing is counted and no phase is enabled.
    EXPECT_EQ(controller.setups, 0);
    EXPECT_FALSE(w.journal.Has("A.enable"));
}

TEST(LevelRecords, OverriddenSeriesIsPlayedFromThenOn) {
    LevelWorld w;
    w.AddPhase("A").enterForever = true;
    auto& controller = w.Activate();
    w.Frames(1);
    controller.LoadLevel(w.LevelAt(2), false);
    // A series that holds the current level at another position: the records stay, the index moves.
    auto override = LevelWorld::MakeSeries({1});
    // Shares the very record that is current, so the controller can find it in the new series:
    // index 2 before, index 1 now.
    override->Days[0]->Levels.push_back(w.Series().GetLevels()[2]);
    controller.OverrideLevelSeries(override);
    EXPECT_EQ(controller.GetLevelSeries(), override.get());
    EXPECT_EQ(controller.GetCurrentGlobalLevelIndex(), 1);
    // The level goes on undisturbed under the new series; only its position has changed.
    EXPECT_EQ(controller.GetBlackboard().Get<kurlos::Level>(), w.LevelAt(2));
    controller.CompleteLevel(true);
    // The index saved is the one in the new series. That series has two levels, so the next is (1
    // + 1) mod 2 = 0.
    EXPECT_EQ(w.inventory->saved.back(), 1);
    EXPECT_EQ(controller.GetCurrentGlobalLevelIndex(), 0);
    EXPECT_EQ(controller.CurrentLevel(), override->GetLevel(0));
}

}  // namespace
