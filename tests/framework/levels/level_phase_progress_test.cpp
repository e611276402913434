// The phase progress strip: which phases get an indicator, and how current and finished phases
// are shown.

#include "framework/levels/level_phase_progress.h"

#include <gtest/gtest.h>

#include "tests/framework/levels/level_test_support.h"

namespace {

using levels_test::LevelWorld;

// Builds a progress strip with two indicator templates. The ordinary one has sprites for finished
// and unfinished phases. The star has only an image for the current phase and serves as a custom
// indicator. Each template names its image by the name of a child object.
struct Strip {
    explicit Strip(LevelWorld& w) {
        w.content.Write("templates/indicator.json", R"({"name": "Indicator",
            "components": [{"type": "LevelPhaseIndicator", "CurrentPhaseIndicatorImage": "Current",
                            "CompletedPhaseSprite": "ui/done.png", "BackgroundSprite": "ui/todo.png"}],
            "children": [{"name": "Current"}]})");
        w.content.Write("templates/star.json", R"({"name": "Star",
            "components": [{"type": "LevelPhaseIndicator", "CurrentPhaseIndicatorImage": "Glow"}],
            "children": [{"name": "Glow"}]})");
        eng::SceneObject& object = w.world.CreateObject("Progress");
        holder = &object.CreateChild("Holder");
        progress = &object.AddComponent<kurlos::LevelPhaseProgress>();
        // Indicators are created under this child, so the strip can be hidden without switching
        // off the component itself.
        progress->IndicatorsHolder = holder;
        progress->LevelPhaseIndicatorTemplate = "templates/indicator.json";
    }
    eng::SceneObject* holder = nullptr;
    kurlos::LevelPhaseProgress* progress = nullptr;
};

TEST(LevelPhaseProgress, IndicatorsForShownPhasesThatAreNotSkipped) {
    LevelWorld w;
    Strip strip(w);
    auto& a = w.AddPhase("A");
    a.ShowIndicator = true;
    auto& hidden = w.AddPhase("Hidden");
    auto& skipped = w.AddPhase("Skipped");
    skipped.ShowIndicator = true;
    skipped.skip = true;
    auto& once = w.AddPhase("Once");
    once.ShowIndicator = true;
    // Counts as an ordinary phase on the first run and drops out of the strip only after the
    // restart below.
    once.SkipWhenRestart = true;
    auto& star = w.AddPhase("Star");
    star.ShowIndicator = true;
    star.HasCustomIndicator = true;
    star.CustomPhaseIndicatorTemplate = "templates/star.json";
    star.enterForever = true;
    auto& controller = w.Activate();
    // Set before the first frame, because the indicators are made when the level is set up.
    controller.LevelPhaseProgress = strip.progress;
    w.Frames(1);

    // A, Once and Star. Hidden does not ask for an indicator, and Skipped asks for one but will
    // not run.
    EXPECT_EQ(strip.progress->IndicatorCount(), 3u);
    EXPECT_TRUE(strip.progress->IndicatorOf(a));
    EXPECT_FALSE(strip.progress->IndicatorOf(hidden));
    EXPECT_FALSE(strip.progress->IndicatorOf(skipped));
    EXPECT_TRUE(strip.progress->IndicatorOf(once));
    ASSERT_TRUE(strip.progress->IndicatorOf(star));
    // The object's name shows which template was used: the phase's own and not the shared one.
    EXPECT_EQ(strip.progress->IndicatorOf(star)->Owner().Name(), "Star");
    EXPECT_EQ(strip.holder->ChildCount(), 3u);

    // The holder is shown while the current phase has an indicator.
    EXPECT_TRUE(strip.holder->ActiveSelf());
    EXPECT_TRUE(strip.progress->IndicatorOf(a)->IsShownAsCurrent());
    a.Complete();  // on to Hidden
    // The current phase has no indicator, so the whole strip is hidden. A's indicator still exists
    // and can be checked for its finished look.
    EXPECT_FALSE(strip.holder->ActiveSelf());
    kurlos::LevelPhaseIndicator* done = strip.progress->IndicatorOf(a);
    EXPECT_TRUE(done->IsShownAsCompleted());
    EXPECT_FALSE(done->IsShownAsCurrent());
    EXPECT_EQ(done->BackgroundSprite, "ui/done.png");

    // Restarting rebuilds the strip without the phases a restart skips.
    controller.RestartLevel();
    // A frame passes before the children are counted, so that the indicators of the first run are
    // gone from the holder.
    w.Frames(1);
    // A and Star remain, because a restart skips Once.
    EXPECT_EQ(strip.progress->IndicatorCount(), 2u);
    EXPECT_FALSE(strip.progress->IndicatorOf(once));
    EXPECT_EQ(strip.holder->ChildCount(), 2u);
    // Looked up again, as the pointer taken before the restart belongs to the old strip. The new
    // indicator starts out unfinished, with the background from the template.
    EXPECT_FALSE(strip.progress->IndicatorOf(a)->IsShownAsCompleted());
    EXPECT_EQ(strip.progress->IndicatorOf(a)->BackgroundSprite, "ui/todo.png");
}

TEST(LevelPhaseIndicator, HidesItsCurrentImageOnCreation) {
    LevelWorld w;
    Strip strip(w);
    // Created without a controller or a strip, so the indicator has to hide its image on its own.
    eng::SceneObject* made = w.db->Instantiate("templates/indicator.json", w.world.ActiveScene());
    ASSERT_TRUE(made);
    auto* indicator = made->GetComponent<kurlos::LevelPhaseIndicator>();
    ASSERT_TRUE(indicator);
    EXPECT_FALSE(indicator->IsShownAsCurrent());
    indicator->SetCurrent();
    EXPECT_TRUE(indicator->IsShownAsCurrent());
    // Completing also takes away the current mark, so an indicator does not show both states at
    // once.
    indicator->SetCompleted();
    EXPECT_FALSE(indicator->IsShownAsCurrent());
    EXPECT_EQ(indicator->BackgroundSprite, "ui/done.png");
}

}  // namespace
