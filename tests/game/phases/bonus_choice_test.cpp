// The bonus choice and the bonus phases it decides: which levels offer the choice and when makeup
// then runs (the table), what each button writes, and when the choice screen lets the player
// press its buttons.

#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/phases/bonus_phase_rules.h"
#include "game/phases/makeup_phase.h"
#include "game/phases/rv_choice_phase.h"
#include "tests/game/phases/counting_levels.h"
#include "tests/support/temp_dir.h"

namespace kurlos {
namespace {

using phases_test::CountingLevels;

// A level of some kind on the blackboard, the two phases over it, and the choice screen.
class BonusChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = std::make_shared<RVChoiceScreenSettings>();
        settings->buttonsAnimationDuration = 0.4f;
        settings->choiceButtonsDelay = 0.2f;
        settings->skipButtonDelay = 0.5f;
        // Registered by type before the screen is created, so the screen runs on these durations.
        // The timing test's waits are worked out from them.
        db.SetSettingsInstance(RVChoiceScreenSettings::StaticType(), settings);
        bb = std::make_shared<Blackboard>();
        // The board gets pointers to the fixture's own members, so a test can still change the
        // level, its data or the runtime after SetUp and the phases see the change.
        bb->Add(&level);
        bb->Add(&lvlCData);
        bb->Add(&runtime);

        eng::SceneObject& ui = world.CreateObject("RvChoiceScreen");
        ui.SetActive(false);
        ui.AddComponent<eng::ui::Canvas>();
        ui.AddComponent<eng::ui::RectTransform>().Stretch();
        screen = &ui.AddComponent<RVChoiceScreen>();
        auto group = [&](const char* name) {
            eng::SceneObject& o = ui.CreateChild(name);
            o.AddComponent<eng::ui::RectTransform>();
            return &o.AddComponent<eng::ui::CanvasGroup>();
        };
        auto button = [&](eng::ui::CanvasGroup* holder) {
            eng::SceneObject& o = holder->Owner().CreateChild("Button");
            o.AddComponent<eng::ui::RectTransform>();
            return &o.AddComponent<eng::ui::Button>();
        };
        screen->MakeupCanvasGroup = group("Makeup");
        screen->JewelleryCanvasGroup = group("Jewellery");
        screen->SkipCanvasGroup = group("Skip");
        screen->BackgroundCanvasGroup = group("Background");
        screen->Banner = group("Banner");
        screen->Rays = group("Rays");
        screen->MakeupButton = button(screen->MakeupCanvasGroup.Get());
        screen->JewelleryButton = button(screen->JewelleryCanvasGroup.Get());
        screen->SkipButton = button(screen->SkipCanvasGroup.Get());
        ui.SetActive(true);
        bb->Add(screen);

        eng::SceneObject& flow = world.CreateObject("Flow");
        levels = &flow.AddComponent<CountingLevels>();
        levels->globalLevelIndex = 2;
        levels->displayableLevel = 3;
        levels->levelInDayIndex = 2;
        choice = &flow.CreateChild("RvChoice").AddComponent<RvChoicePhase>();
        makeup = &flow.CreateChild("Makeup").AddComponent<MakeupPhase>();
        // The casts give the braced list a single element type, which the loop needs to deduce it.
        // Both phases end disabled, so a test that wants one running must enable it first.
        for (LevelPhase* phase : {static_cast<LevelPhase*>(choice), static_cast<LevelPhase*>(makeup)}) {
            phase->SetBB(bb);
            phase->SetLevelController(levels);
            phase->ResetPhase();
            phase->Disable();
        }
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(1.0f / 60.0f);
    }
    // Adding a half rounds to the nearest frame: 0.3 s is 18 frames, and a product that comes out
    // just under a whole number does not lose one to truncation.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Declared before db because members are built in this order and db's initializer reads the
    // path.
    testing_support::TempDir dir;
    eng::AssetDatabase db{{dir.Path().string()}};
    eng::World world;
    std::shared_ptr<RVChoiceScreenSettings> settings;
    std::shared_ptr<Blackboard> bb;
    KurlosLevel level;
    LvlCData lvlCData;
    LevelRuntimeData runtime;
    RVChoiceScreen* screen = nullptr;
    CountingLevels* levels = nullptr;
    RvChoicePhase* choice = nullptr;
    MakeupPhase* makeup = nullptr;
};

// A level setup, the choice already written to the runtime data, and what should follow. The last
// three flags say "runs", the opposite of what ShouldSkip returns.
struct SkipCase {
    const char* name;
    bool rvChoice;
    bool revenge;
    bool special;
    RVChoice chosen;
    bool choiceRuns;
    bool makeupRuns;
    bool jewelleryRuns;
};

// WithParamInterface adds only the parameter; the fixture already derives from Test, and
// TestWithParam would bring in a second copy of it.
class BonusSkipTest : public BonusChoiceTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(BonusSkipTest, TheChoiceAndTheBonusPhasesRunOnlyWhereTheLevelOffersThem) {
    const SkipCase c = GetParam();
    level.RvChoice = c.rvChoice;
    level.RevengeLevel = c.revenge;
    if (c.special) lvlCData.SpecialType = "VIP";
    runtime.ChoicePhase = c.chosen;
    EXPECT_EQ(!choice->ShouldSkip(false), c.choiceRuns);
    EXPECT_EQ(!makeup->ShouldSkip(false), c.makeupRuns);
    // Jewellery has no phase object in this fixture, so the rule is asked directly, with the same
    // three level flags.
    EXPECT_EQ(RunsBonusPhase({c.rvChoice, c.revenge, c.special}, c.chosen, RVChoice::Jewellery),
              c.jewelleryRuns);
}

using C = RVChoice;
// The rows follow one rule: the choice runs when the level is not a revenge level and either
// offers the choice or is special; a bonus phase runs when that holds and it was the one chosen.
// So a special level without the choice flag still runs makeup, while a revenge level runs none of
// them, whatever its other flags say.
INSTANTIATE_TEST_SUITE_P(
    Levels, BonusSkipTest,
    ::testing::Values(
        // Left at Skip, the choice is never asked for; makeup stays away even if it were chosen.
        SkipCase{"RegularWithoutChoice", false, false, false, C::Skip, false, false, false},
        SkipCase{"RegularWithoutChoiceMakeupWritten", false, false, false, C::Makeup, false, false, false},
        SkipCase{"RegularWithChoiceMakeup", true, false, false, C::Makeup, true, true, false},
        SkipCase{"RegularWithChoiceJewellery", true, false, false, C::Jewellery, true, false, true},
        SkipCase{"RegularWithChoiceSkipped", true, false, false, C::Skip, true, false, false},
        SkipCase{"SpecialWithoutChoice", false, false, true, C::Makeup, true, true, false},
        SkipCase{"RevengeWithChoice", true, true, false, C::Makeup, false, false, false},
        SkipCase{"RevengeSpecialWithoutChoice", false, true, true, C::Makeup, false, false, false},
        SkipCase{"RevengeSpecialWithChoice", true, true, true, C::Jewellery, false, false, false}),
    [](const ::testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

struct PressCase {
    const char* name;
    // Index into the buttons array of the test below, so the two orders must match.
    int button;  // 0 makeup, 1 jewellery, 2 skip
    RVChoice written;
};

class BonusPressTest : public BonusChoiceTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(BonusPressTest, AButtonWritesItsChoiceAndCompletesThePhaseOnce) {
    const PressCase c = GetParam();
    level.RvChoice = true;
    choice->Enable();
    choice->StartSequence(choice->Enter());
    Frames(1);
    eng::ui::Button* buttons[] = {screen->MakeupButton.Get(), screen->JewelleryButton.Get(),
                                  screen->SkipButton.Get()};
    // Invokes the click event itself, so the press does not wait for the animation to make the
    // button interactable. The handlers must therefore be bound within the single frame above.
    buttons[c.button]->OnClick.Invoke();
    EXPECT_EQ(runtime.ChoicePhase, c.written);
    EXPECT_EQ(levels->completions, 1);
    // Unbound after the choice: a second press changes nothing.
    buttons[(c.button + 1) % 3]->OnClick.Invoke();
    // The second press goes to a different button: after Skip, (2 + 1) % 3 is 0, the makeup
    // button. A handler still bound would write Makeup here and raise the count to 2.
    EXPECT_EQ(runtime.ChoicePhase, c.written);
    EXPECT_EQ(levels->completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, BonusPressTest,
                         ::testing::Values(PressCase{"Makeup", 0, C::Makeup},
                                           PressCase{"Jewellery", 1, C::Jewellery},
                                           PressCase{"Skip", 2, C::Skip}),
                         [](const ::testing::TestParamInfo<PressCase>& info) {
                             return std::string(info.param.name);
                         });

// The banner takes 0.8 s; then the choice delay (0.2 s) and the buttons' part, which ends when the
// jewellery button lands at 0.2 + 1.8 x 0.4 s; the skip button fades in 0.5 s later over 0.2 s.
TEST_F(BonusChoiceTest, TheChoiceButtonsWorkOnlyOnceTheyHaveLandedAndTheSkipButtonComesLater) {
    // Counted from this call, the choice buttons are ready at 0.8 + 0.2 + 0.92 = 1.92 s, and the
    // skip button fades in from 2.42 s to 2.62 s. The checks fall at 1.8 s, 2.1 s and 2.9 s, on
    // either side of those moments; changing a duration in SetUp means working them out again.
    screen->SetActive(true);
    Seconds(1.8f);
    EXPECT_FALSE(screen->MakeupButton->Interactable);
    EXPECT_FALSE(screen->JewelleryButton->Interactable);
    Seconds(0.3f);
    EXPECT_TRUE(screen->MakeupButton->Interactable);
    EXPECT_TRUE(screen->JewelleryButton->Interactable);
    EXPECT_FLOAT_EQ(screen->MakeupCanvasGroup->Alpha, 1.0f);
    EXPECT_FALSE(screen->SkipButton->Interactable);
    EXPECT_LT(screen->SkipCanvasGroup->Alpha, 0.05f);
    Seconds(0.8f);
    EXPECT_TRUE(screen->SkipButton->Interactable);
    EXPECT_FLOAT_EQ(screen->SkipCanvasGroup->Alpha, 1.0f);

    // Hidden again, everything is back at its start: the next show begins from nothing.
    screen->SetActive(false);
    Frames(1);
    EXPECT_FALSE(screen->MakeupButton->Interactable);
    EXPECT_FALSE(screen->SkipButton->Interactable);
    EXPECT_FLOAT_EQ(screen->Banner->Alpha, 0.0f);
    // Scale must go back as well as alpha: 0.5 is the size the button starts from, and a group
    // left at full size would not grow on the next show.
    EXPECT_FLOAT_EQ(screen->MakeupCanvasGroup->Owner().LocalScale().x, 0.5f);
}

}  // namespace
}  // namespace kurlos
