// When a hint appears: at once the first time in a phase, after the pause and with a fade every
// later time, with what has been seen stored per phase and per hint under the phases' names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/key_value_store.h"
#include "framework/tutorials/tutorial.h"
#include "game/tutorials/kurlos_tutorial_manager.h"
#include "tests/game/tutorials/hinted_phase.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

namespace kurlos {
namespace {

using tutorials_test::HintedPhase;

// Shows hints through the manager, or directly for the templates, and steps the world at 60 frames
// a second to see when they appear. What has been seen lives in a key-value store: a phase under
// its own name, a hint under the phase's name, a slash and the hint's name. A hint without its key
// shows at once and sets it; with the key it waits out the pause and fades in, unless it is hidden
// or asked for again first. Both manager slots hold the same hint, so one hint can be tried in two
// phases.
const TutorialSettings kTimes{};  // no settings file in these tests: the defaults

class TutorialTest : public testing::Test {
protected:
    void SetUp() override {
        // Opened before the hint and the manager exist, on a folder belonging to this test, so
        // nothing counts as seen at the start.
        store = eng::KeyValueStore::Open(data.Path());
        eng::SceneObject& hint = world.CreateObject("TapHint");
        canvas = &hint.AddComponent<eng::ui::Canvas>();
        group = &hint.AddComponent<eng::ui::CanvasGroup>();
        tutorial = &hint.AddComponent<Tutorial>();
        // Counts appearances rather than requests, which is how the tests tell a cancelled or
        // replaced showing from a real one.
        tutorial->OnShow.Subscribe([this] { ++shows; });
        eng::SceneObject& managerObject = world.CreateObject("Tutorials");
        manager = &managerObject.AddComponent<KurlosTutorialManager>();
        manager->HairstylePhaseTutorial = tutorial;
        manager->AccessoriesPhaseTutorial = tutorial;
        // The object names become the phase part of the stored keys, so they must match the
        // strings used in the tests.
        phaseA = &MakePhase("HairstylePhase");
        phaseB = &MakePhase("AccessoriesPhase");
    }
    LevelPhase& MakePhase(const char* name) { return world.CreateObject(name).AddComponent<HintedPhase>(); }
    void Seconds(float s) {
        // Adding a half rounds to the nearest frame: 0.15 seconds is 9 frames even if the product
        // comes out just under 9.
        for (int i = 0, n = static_cast<int>(s * 60.0f + 0.5f); i < n; ++i) world.Tick(1.0f / 60.0f);
    }

    // Members are destroyed in reverse order, so the world goes first, then the store, and the
    // folder last.
    testing_support::TempDir data;
    std::unique_ptr<eng::KeyValueStore> store;
    eng::World world;
    eng::ui::Canvas* canvas = nullptr;
    eng::ui::CanvasGroup* group = nullptr;
    Tutorial* tutorial = nullptr;
    KurlosTutorialManager* manager = nullptr;
    LevelPhase* phaseA = nullptr;
    LevelPhase* phaseB = nullptr;
    int shows = 0;
};

TEST_F(TutorialTest, AHintStartsHidden) {
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_FALSE(tutorial->IsShown());
}

struct SeenCase {
    const char* what;
    std::vector<std::string> storedBefore;
    bool atOnce;
};

class FirstTimeOrLater : public TutorialTest, public testing::WithParamInterface<SeenCase> {};

TEST_P(FirstTimeOrLater, Shows) {
    // Written straight to the store, as an earlier session would have left it.
    for (const std::string& key : GetParam().storedBefore) store->SetInt(key, 1);
    manager->ShowHairstylePhaseTutorial(*phaseA);
    EXPECT_EQ(store->GetInt("HairstylePhase/TapHint", 0), 1) << "marked before it shows";
    // Checked before any tick, so a first showing has to happen inside the manager's call.
    EXPECT_EQ(tutorial->IsShown(), GetParam().atOnce);
    EXPECT_EQ(shows, GetParam().atOnce ? 1 : 0);
    if (GetParam().atOnce) {
        EXPECT_FLOAT_EQ(group->Alpha, 1.0f) << "no fade the first time";
        return;
    }
    Seconds(kTimes.tutorialDelay - 0.1f);
    EXPECT_FALSE(tutorial->IsShown()) << "still waiting";
    // 0.1 seconds of the pause were left, so this ends about 0.05 seconds into the fade, early
    // enough for the alpha to be under half.
    Seconds(0.15f);
    EXPECT_TRUE(tutorial->IsShown());
    EXPECT_EQ(shows, 1);
    EXPECT_LT(group->Alpha, 0.5f) << "fading in";
    Seconds(kTimes.tutorialFadeTime);
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f);
}

// Only the exact pair of phase and hint delays the showing. The same hint under another phase, or
// the phase's name alone, still counts as new.
INSTANTIATE_TEST_SUITE_P(
    Stored, FirstTimeOrLater,
    testing::Values(SeenCase{"a fresh install", {}, true},
                    SeenCase{"seen in this phase before", {"HairstylePhase/TapHint"}, false},
                    SeenCase{"seen only in another phase", {"AccessoriesPhase/TapHint"}, true},
                    SeenCase{"the phase itself seen, not the hint", {"HairstylePhase"}, true}),
    [](const testing::TestParamInfo<SeenCase>& info) { return testing_support::CaseName(info.param.what); });

TEST_F(TutorialTest, AHintShownInOnePhaseAppearsAtOnceTheFirstTimeInAnother) {
    manager->ShowHairstylePhaseTutorial(*phaseA);
    // Hidden in between, so that IsShown below can only come from the second request.
    manager->HideHairstylePhaseTutorial();
    manager->ShowAccessoriesPhaseTutorial(*phaseB);
    EXPECT_TRUE(tutorial->IsShown());
    EXPECT_EQ(store->GetInt("AccessoriesPhase/TapHint", 0), 1);
}

TEST_F(TutorialTest, HidingDuringThePauseCancelsTheAppearance) {
    // Marked as seen so that the showing has to wait; otherwise there would be no pause to
    // interrupt.
    store->SetInt("HairstylePhase/TapHint", 1);
    manager->ShowHairstylePhaseTutorial(*phaseA);
    Seconds(1.0f);
    manager->HideHairstylePhaseTutorial();
    // Runs well past the moment the cancelled showing was due, fade included.
    Seconds(kTimes.tutorialDelay + kTimes.tutorialFadeTime);
    EXPECT_FALSE(tutorial->IsShown());
    EXPECT_EQ(shows, 0);
    // A cancelled showing must not leave the group transparent.
    EXPECT_FLOAT_EQ(group->Alpha, 1.0f);
}

TEST_F(TutorialTest, ASecondShowReplacesThePendingOne) {
    store->SetInt("HairstylePhase/TapHint", 1);
    manager->ShowHairstylePhaseTutorial(*phaseA);
    Seconds(1.0f);
    manager->ShowHairstylePhaseTutorial(*phaseA);
    // This is 0.8 seconds past the time the first request was due, so a pending showing that had
    // not been replaced would be visible by now.
    Seconds(kTimes.tutorialDelay - 0.2f);
    EXPECT_FALSE(tutorial->IsShown()) << "the pause starts again";
    // Crosses the end of the second pause by 0.1 seconds and then covers the whole fade.
    Seconds(0.3f + kTimes.tutorialFadeTime);
    EXPECT_EQ(shows, 1) << "one appearance, not two";
}

TEST_F(TutorialTest, APhaseAsksOnceAsNewAndIsRememberedUnderItsName) {
    // The question also records the answer: asking about a new phase returns false and sets its
    // key, so a second call returns true. An extra call, even for logging, would use up the first
    // time.
    EXPECT_FALSE(manager->HasTutorialBeenShown(*phaseA));
    EXPECT_EQ(store->GetInt("HairstylePhase", 0), 1);
    EXPECT_TRUE(manager->HasTutorialBeenShown(*phaseA));
    EXPECT_FALSE(manager->HasTutorialBeenShown(*phaseB)) << "per phase";
}

TEST_F(TutorialTest, TheTapHintTemplateStartsHiddenAndTapsWhenShown) {
    eng::AssetDatabase content({KURLOS_CONTENT_DIR, KURLOS_GENERATED_DIR});
    eng::SceneObject* hint = content.Instantiate("templates/ui/tap_hint.json", *world.LoadedScenes().front());
    ASSERT_NE(hint, nullptr);
    auto* tap = hint->GetComponent<Tutorial>();
    ASSERT_NE(tap, nullptr);
    EXPECT_FALSE(tap->IsShown());
    eng::SceneObject* hand = hint->Find("HandHolder/Hand");
    ASSERT_NE(hand, nullptr);
    const float rest = hand->LocalPosition().y;
    tap->ShowTutorial(*phaseA, kTimes.tutorialDelay, kTimes.tutorialFadeTime);
    ASSERT_TRUE(tap->IsShown());
    // The y axis grows downwards here, so the lowest point of the finger is the largest y, hence
    // the max below.
    float lowest = rest;
    for (int i = 0; i < 60; ++i) {
        world.Tick(1.0f / 60.0f);
        lowest = std::max(lowest, hand->LocalPosition().y);
    }
    EXPECT_GT(lowest, rest + 20.0f) << "the finger presses down";
    for (int i = 0; i < 21; ++i) world.Tick(1.0f / 60.0f);  // hidden mid-press
    tap->HideTutorial();
    // No tick since the hide, so hiding itself puts the hand back instead of leaving it where the
    // press stopped.
    EXPECT_EQ(hand->LocalPosition().y, rest) << "back to where every showing starts";
    // One long step of 0.3 seconds would visibly move a tap animation that was still running.
    world.Tick(0.3f);
    EXPECT_EQ(hand->LocalPosition().y, rest) << "a hidden hint's hand stays still";
}

TEST_F(TutorialTest, EveryHintTemplateBuildsCleanlyAndStartsHidden) {
    eng::AssetDatabase content({KURLOS_CONTENT_DIR, KURLOS_GENERATED_DIR});
    // Starts after the content is opened, so the counts at the end cover only building and showing
    // the three templates.
    eng::LogCapture log;
    for (const char* hint : {"tap_hint", "trace_hint", "point_hint"}) {
        // Names the template in a failure message, since the three share the same checks.
        SCOPED_TRACE(hint);
        eng::SceneObject* built =
            content.Instantiate(std::string("templates/ui/") + hint + ".json", *world.LoadedScenes().front());
        ASSERT_NE(built, nullptr);
        ASSERT_NE(built->GetComponent<Tutorial>(), nullptr);
        EXPECT_FALSE(built->GetComponent<Tutorial>()->IsShown());
        if (auto* trace = built->GetComponent<KurlosHandTutorial>()) {
            // Zero pause and fade make the hint show at once. No cluster is set, so what is
            // checked is that the hand heard the showing, not that it traces.
            built->GetComponent<Tutorial>()->ShowTutorial(*phaseA, 0.0f, 0.0f);
            EXPECT_TRUE(trace->IsShowing()) << "the hand hears its own hint";
        }
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    // Warnings count as failures too, so a template that builds but complains does not pass.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace kurlos
