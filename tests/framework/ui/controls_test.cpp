/*
 * Drives controls in a world that moves only when Frames ticks it, so every assertion after a
 * Frames call also says how far an animation has come. Components get their references first and
 * are activated afterwards where the starting state is under test, because hiding the buttons and
 * emptying the bar happen by the time activation returns. Sound and haptic feedback is caught by
 * handlers that write into local vectors, and settings come from objects built in the test rather
 * than from content files.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "framework/levels/phase_services.h"
#include "framework/ui/confirm_cancel_controls.h"
#include "framework/ui/day_progress_ui.h"
#include "framework/ui/progress_bar.h"
#include "tests/engine/ui/ui_fixture.h"
#include "toolkit/multitouch/multitouch_manager.h"
#include "toolkit/ui/ui_feedback.h"

namespace kurlos {
namespace {

class FrameworkControlsTest : public eng::ui::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The same length as the tick in Frames, so Frames(3) means 0.3 s of animation.
        world.Time().fixedStep = 0.1f;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(0.1f);
    }
    eng::ui::Button& ButtonAtX(eng::SceneObject& parent, const std::string& name, float x) {
        eng::SceneObject& o = parent.CreateChild(name);
        // The x given here is the authored place the controls must return to; the checks ignore y.
        o.AddComponent<eng::ui::RectTransform>().AnchoredPosition = {x, 800};
        o.AddComponent<eng::ui::UIImage>();
        return o.AddComponent<eng::ui::Button>();
    }
    static float X(eng::ui::Button* b) {
        return b->GetComponent<eng::ui::RectTransform>()->AnchoredPosition.x;
    }
};

TEST_F(FrameworkControlsTest, ConfirmAndResetSlideOutToTheirSidesAndBackToWhereTheyWereAuthored) {
    eng::SceneObject& o = MakeCanvas("Controls").Owner();
    // Inactive until both buttons are assigned, so the controls wake with their references in
    // place.
    o.SetActive(false);
    auto& controls = o.AddComponent<ConfirmCancelControls>();
    controls.resetButton = &ButtonAtX(o, "Reset", -200);
    controls.confirmButton = &ButtonAtX(o, "Confirm", 250);
    o.SetActive(true);
    // The hidden place is 300 out on the button's own side, not a fixed distance from the authored
    // one: -200 goes to -300 and 250 goes to 300.
    EXPECT_FLOAT_EQ(X(controls.ResetButton()), -300.0f) << "hidden from the start";
    EXPECT_FLOAT_EQ(X(controls.ConfirmButton()), 300.0f);

    // The flags are reset first, confirm second, here and in the instant calls. The slide still
    // runs after 0.2 s and is over by 0.4 s.
    eng::SequenceHandle show = controls.StartSequence(controls.ShowSequence(false, true));
    Frames(2);
    EXPECT_TRUE(show.IsRunning());
    Frames(2);
    EXPECT_FALSE(show.IsRunning());
    EXPECT_FLOAT_EQ(X(controls.ConfirmButton()), 250.0f);
    EXPECT_FLOAT_EQ(X(controls.ResetButton()), -300.0f) << "only the confirm button was asked for";

    // The instant calls take effect without a tick, so the position is read straight away.
    controls.InstantShow(true, false);
    EXPECT_FLOAT_EQ(X(controls.ResetButton()), -200.0f);
    // A show while the hide still slides: both run, the later one ends last and wins.
    controls.Hide();
    // One tick of 0.1 s leaves the hide unfinished when the show starts; the five that follow
    // outlast both slides.
    Frames(1);
    controls.StartSequence(controls.ShowSequence(true, true));
    Frames(5);
    EXPECT_FLOAT_EQ(X(controls.ResetButton()), -200.0f);
    EXPECT_FLOAT_EQ(X(controls.ConfirmButton()), 250.0f);
    controls.InstantHide(true, true);
    EXPECT_FLOAT_EQ(X(controls.ResetButton()), -300.0f);
}

TEST_F(FrameworkControlsTest, AnAnimatedFillRunsItsHapticForExactlyTheFill) {
    std::vector<std::string> haptic;
    UiFeedback::SetContinuousHapticHandler(
        [&](const eng::Json& h, bool start) { haptic.push_back((start ? "start " : "stop ") + h.dump()); });
    eng::SceneObject& o = MakeCanvas("Bar").Owner();
    o.SetActive(false);
    eng::SceneObject& holder = o.CreateChild("Holder");
    auto& fill = holder.AddComponent<eng::ui::UIImage>();
    fill.Fill = eng::ui::FillMethod::Horizontal;
    // A fill other than zero, so the empty bar seen after activation must come from the bar
    // itself.
    fill.FillAmount = 0.7f;
    auto& bar = o.AddComponent<ProgressBar>();
    bar.ProgressHolder = holder;
    bar.ProgressFill = fill;
    // The bar reads its own settings, which puts the haptic under this test's control.
    bar.OverrideGlobalSettings = true;
    bar.CustomSettings = std::make_shared<ProgressBarSettings>();
    bar.CustomSettings->animationHaptic = eng::Json{{"oneTime", false}};
    o.SetActive(true);
    EXPECT_FLOAT_EQ(bar.GetCurrentFill(), 0.0f) << "empty from the start";

    // Starting a sequence runs its first part at once, which is why the haptic start is recorded
    // before any tick.
    eng::SequenceHandle run = bar.StartSequence(bar.AnimateFillSequence(0.8f));
    EXPECT_EQ(haptic, std::vector<std::string>{"start {\"oneTime\":false}"});
    // The fill is partway after 0.3 s and done by 0.7 s.
    Frames(3);
    EXPECT_GT(bar.GetCurrentFill(), 0.0f);
    EXPECT_LT(bar.GetCurrentFill(), 0.8f);
    Frames(4);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_FLOAT_EQ(bar.GetCurrentFill(), 0.8f);
    // One start and one stop: the haptic is not sent again for each frame of the fill.
    EXPECT_EQ(haptic.size(), 2u);
    EXPECT_EQ(haptic.back(), "stop {\"oneTime\":false}");

    bar.AnimateFill(0.2f);
    bar.Fill(0.5f);  // a set fill wins over a running animation
    // A full second, longer than the earlier fill to 0.8 needed, so an animation still heading for
    // 0.2 would have moved the bar.
    Frames(10);
    EXPECT_FLOAT_EQ(bar.GetCurrentFill(), 0.5f);
    bar.Hide();
    EXPECT_FALSE(holder.ActiveSelf());
    bar.Show();
    EXPECT_TRUE(holder.ActiveSelf());
    // The handler refers to the local vector, so it is taken out before that vector goes away.
    UiFeedback::SetContinuousHapticHandler(nullptr);
}

// The day's bar: the share of the day's levels done; a level just done animates with the
// level-complete ring, and a new day empties the bar at once instead of draining it.
TEST_F(FrameworkControlsTest, TheDaysBarFillsByLevelsDoneAndEmptiesAtOnceForANewDay) {
    std::vector<std::string> rung;
    UiFeedback::SetSoundHandler([&](const eng::Json& sound) { rung.push_back(sound.dump()); });
    eng::AssetDatabase assets{{KURLOS_CONTENT_DIR}};
    auto settings = std::make_shared<DayProgressSettings>();
    settings->levelCompleteSFX = eng::Json{{"clip", "day"}};
    assets.SetSettingsInstance(DayProgressSettings::StaticType(), settings);

    eng::SceneObject& o = world.CreateObject("Day");
    auto& fill = o.AddComponent<eng::ui::UIImage>();
    fill.Fill = eng::ui::FillMethod::Horizontal;
    auto& bar = o.AddComponent<ProgressBar>();
    bar.ProgressHolder = &o;
    bar.ProgressFill = fill;
    auto& day = o.AddComponent<ProgressBarDayProgressUI>();
    day.Bar = &bar;

    // The arguments are levels done, the day, the day's level count and whether a level was just
    // done: 1 of 4 gives 0.25, with no tick needed.
    day.UpdateUIState(1, 0, 4, false);
    EXPECT_FLOAT_EQ(bar.GetCurrentFill(), 0.25f);
    EXPECT_TRUE(rung.empty()) << "only a level just done rings";

    eng::SequenceHandle run = day.StartSequence(day.UpdateUIStateSequence(3, 0, 4, true));
    EXPECT_EQ(rung, std::vector<std::string>{"{\"clip\":\"day\"}"});
    Frames(2);
    EXPECT_GT(bar.GetCurrentFill(), 0.25f);
    EXPECT_LT(bar.GetCurrentFill(), 0.75f) << "it fills over time";
    // At most 12 s of ticks, so a sequence that does not end fails the next check instead of
    // hanging the test.
    for (int i = 0; i < 120 && run.IsRunning(); ++i) Frames(1);
    EXPECT_FLOAT_EQ(bar.GetCurrentFill(), 0.75f);

    // The day changes from 0 to 1, and that outweighs the flag for a level just done: 0 of 5 is
    // set without animating.
    day.UpdateUIState(0, 1, 5, true);
    EXPECT_FLOAT_EQ(bar.GetCurrentFill(), 0.0f) << "a new day starts empty at once";
    // A level count of zero must give an empty bar, not 2 divided by 0.
    day.UpdateUIState(2, 1, 0, false);
    EXPECT_FLOAT_EQ(bar.GetCurrentFill(), 0.0f) << "a day of no levels shows none";
    UiFeedback::SetSoundHandler(nullptr);
}

TEST_F(FrameworkControlsTest, PhasesSwitchMultitouchThroughTheManagerOnlyWhereItIsSupported) {
    eng::AssetDatabase assets{{KURLOS_CONTENT_DIR}};
    auto settings = std::make_shared<MultitouchSettings>();
    settings->isDefaultMultitouchEnabled = true;
    assets.SetSettingsInstance(MultitouchSettings::StaticType(), settings);
    MultitouchManager::CreateIfDoesntExist(true);

    // The last field is the expected result. Without an override the default set above decides, so
    // the fourth case ends on although the phase asks for off.
    struct Case {
        bool supported, overrides, phaseWants, on;
    };
    for (const Case& c : {Case{false, true, true, false}, Case{true, true, false, false},
                          Case{true, true, true, true}, Case{true, false, false, true}}) {
        settings->supportMultitouch = c.supported;
        // Input starts opposite to the expected state, so a call that did nothing would fail.
        input.SetMultitouchEnabled(!c.on);
        // Unsupported input starts off instead, and the call must not switch it on.
        if (!c.supported) input.SetMultitouchEnabled(false);
        PhaseServices::ApplyMultitouch(c.overrides, c.phaseWants);
        EXPECT_EQ(input.MultitouchEnabled(), c.on) << c.supported << c.overrides << c.phaseWants;
    }
}

}  // namespace
}  // namespace kurlos
