// The shape of the item-choosing styling phases: what entering puts on the customer and on the
// screen, what a choice, a confirm and a reset do, the locked-item message, and what the phase's
// exit and reset take away again.

#include <gtest/gtest.h>

#include "engine/platform/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/phases/item_choice_phase.h"
#include "tests/game/character/customer_fixture.h"
#include "tests/game/phases/counting_levels.h"
#include "tests/game/tools/sparkle_tool.h"
#include "tests/support/case_name.h"

namespace kurlos {
namespace {

using tools_test::SparkleTool;

using phases_test::CountingLevels;

// Exercises the shared item-choosing phase through a minimal subclass with a sparkle tool, so that
// the common pattern is tested apart from any real styling phase. The fixture puts the level,
// customer, screen, hints and tools on a blackboard, hands it to the phase and resets the phase.
// Tests then call Enter(), pass choices straight to OnItemSelected, and run frames wherever a
// slide, a cheer or a pause needs time. The lock cases at the end do without the fixture and only
// ask a bare phase for its message.
class SparklePhase : public ItemChoicePhase<ItemChoiceScreen, SparkleTool> {
    KURLOS_COMPONENT(SparklePhase, ItemChoicePhaseBase)
public:
    // Lets one class stand for both kinds of phase in the lock cases; it is handed on through
    // SilentOnVideoLocks().
    bool silentOnVideo = false;

protected:
    // The dressed customer wears hair, so on entry there is a piece of this kind to give the tool
    // as its default part.
    MixerPartType PieceKind() const override { return MixerPartType::Hair; }
    std::string ItemCollection() const override { return "Hairstyle"; }
    // Picks the same reference that SetUp fills, so HintShown() watches the very hint this phase
    // shows.
    Tutorial* PhaseTutorial(KurlosTutorialManager& t) const override {
        return t.HairstylePhaseTutorial.Get();
    }
    bool SilentOnVideoLocks() const override { return silentOnVideo; }
};

class ItemChoicePhaseTest : public customer_test::CustomerWorld {
protected:
    void SetUp() override {
        CustomerWorld::SetUp();
        Dress();
        // A store in a fresh temporary directory starts each test with no hint marked as seen.
        store = eng::KeyValueStore::Open(data.Path());
        db.SetSettingsInstance(tools_test::SparkleToolSettings::StaticType(), tools_test::WriteSparkles(dir));
        bb = std::make_shared<Blackboard>();
        level = std::make_shared<KurlosLevel>();
        requested = std::make_shared<DisplayableInventoryItem>();
        // Tests choose this object to fulfil the request and a newly made item for a choice that
        // doesn't.
        level->RequestedItem = requested;
        bb->Add(level.get());
        bb->Add(&lvlCData);
        bb->Add(customer);

        eng::SceneObject& ui = world.CreateObject("PhaseUI");
        // Inactive until the buttons, controls and hint are wired, so that none of them goes live
        // with references missing.
        ui.SetActive(false);
        ui.AddComponent<eng::ui::Canvas>();
        ui.AddComponent<eng::ui::RectTransform>().Stretch();
        screen = &ui.AddComponent<ItemChoiceScreen>();
        auto button = [&](const char* name) {
            eng::SceneObject& o = ui.CreateChild(name);
            o.AddComponent<eng::ui::RectTransform>();
            return &o.AddComponent<eng::ui::Button>();
        };
        controls = &ui.AddComponent<ConfirmCancelControls>();
        controls->resetButton = button("Reset");
        controls->confirmButton = button("Confirm");
        screen->Controls = controls;
        eng::SceneObject& hint = ui.CreateChild("TapHint");
        hint.AddComponent<eng::ui::Canvas>();
        hint.AddComponent<Tutorial>();
        tutorials = &ui.AddComponent<KurlosTutorialManager>();
        tutorials->HairstylePhaseTutorial = hint.GetComponent<Tutorial>();
        ui.SetActive(true);
        bb->Add(screen);
        bb->Add(tutorials);

        rotation = &world.CreateObject("Rotation").AddComponent<RotationTool>();
        // Both tools start disabled, so finding them enabled after Enter() shows that the phase
        // did it.
        rotation->SetEnabled(false);
        tool = &world.CreateObject("Sparkles").AddComponent<SparkleTool>();
        tool->SetEnabled(false);
        bb->Add(rotation);
        bb->Add(tool);

        eng::SceneObject& flow = world.CreateObject("Flow");
        levels = &flow.AddComponent<CountingLevels>();
        levels->globalLevelIndex = 4;
        levels->displayableLevel = 5;
        phase = &flow.CreateChild("HairstylePhase").AddComponent<SparklePhase>();
        phase->SetBB(bb);
        phase->SetLevelController(levels);
        // The reset takes both buttons out of place, which is the state from which Enter() brings
        // in the confirm button alone.
        phase->ResetPhase();
        phase->Disable();
    }

    // The sequence runs up to its first wait as it starts, so tests can check the tools and the
    // hint with no frame run. The rest goes on while Seconds() runs frames.
    void Enter() {
        phase->Enable();
        phase->StartSequence(phase->Enter());
    }
    float X(eng::ui::Button* b) const {
        return b->GetComponent<eng::ui::RectTransform>()->AnchoredPosition.x;
    }
    // The comparison is exact, so a button still on its way counts as out too. Ask for a resting
    // button only after giving the slide time to end.
    bool Out(eng::ui::Button* b) const { return X(b) != 0.0f; }  // the buttons rest at x = 0
    bool HintShown() const { return tutorials->HairstylePhaseTutorial->IsShown(); }
    DisplayableSelectorData Choice(std::shared_ptr<IDisplayableInventoryItem> item) const {
        return DisplayableSelectorData(std::move(item), -1, -1, false);
    }
    // Adding 0.5 rounds to the nearest frame: 0.5 s gives 30.5 and so 30 frames. Without it, a
    // product just below a whole number would lose a frame to the cast.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Declared before the store, because members are destroyed in reverse order and the store's
    // directory should outlive it.
    testing_support::TempDir data;
    std::unique_ptr<eng::KeyValueStore> store;
    std::shared_ptr<Blackboard> bb;
    std::shared_ptr<KurlosLevel> level;
    std::shared_ptr<DisplayableInventoryItem> requested;
    LvlCData lvlCData;
    ItemChoiceScreen* screen = nullptr;
    ConfirmCancelControls* controls = nullptr;
    KurlosTutorialManager* tutorials = nullptr;
    RotationTool* rotation = nullptr;
    SparkleTool* tool = nullptr;
    CountingLevels* levels = nullptr;
    SparklePhase* phase = nullptr;
};

TEST_F(ItemChoicePhaseTest, EnteringPutsTheToolsOnHerAndOnlyTheConfirmButtonSlidesIn) {
    Enter();
    EXPECT_TRUE(rotation->Enabled());
    EXPECT_EQ(rotation->RotationTarget(), &customer->GetMixerCharacter()->Owner());
    EXPECT_FALSE(rotation->LimitsAngle());
    EXPECT_TRUE(tool->Enabled());
    EXPECT_EQ(tool->ToolTarget(), customer);
    EXPECT_NE(tool->DefaultMixerPart(), nullptr);
    EXPECT_TRUE(customer->IsIdleBlinkRunning());
    EXPECT_TRUE(HintShown()) << "the first time in this phase";
    Seconds(0.5f);
    EXPECT_FALSE(Out(controls->ConfirmButton()));
    EXPECT_TRUE(Out(controls->ResetButton()));

    // The first choice hides the hint and brings the reset button; a confirm completes the phase.
    phase->OnItemSelected(Choice(std::make_shared<DisplayableInventoryItem>()));
    EXPECT_TRUE(phase->IsItemSelected());
    EXPECT_FALSE(HintShown());
    EXPECT_TRUE(customer->IsRandomIdleAnimationRunning()) << "she reacts to the choice";
    Seconds(0.5f);
    EXPECT_FALSE(Out(controls->ResetButton()));
    // The click goes through the button, which also proves that the phase listens to it. The
    // chosen item isn't the requested one, so completion comes at once, without the cheer's wait.
    controls->ConfirmButton()->OnClick.Invoke();
    EXPECT_EQ(levels->completions, 1);
}

// Her idle and her reactions are standing clips: in the styling chair she keeps sitting.
TEST_F(ItemChoicePhaseTest, ASeatedCustomerStaysSeatedThroughHerChoices) {
    // She sits down before the phase is entered, since entering is what would start the idle.
    customer->SitInChair(&world.CreateObject("Chair"));
    Enter();
    EXPECT_FALSE(customer->IsIdleBlinkRunning());
    phase->OnItemSelected(Choice(std::make_shared<DisplayableInventoryItem>()));
    EXPECT_FALSE(customer->IsRandomIdleAnimationRunning());
    // Gives a standing idle that starts late, after the reaction to the choice, time to show
    // itself.
    Seconds(1.0f);
    EXPECT_FALSE(customer->IsIdleBlinkRunning());
}

TEST_F(ItemChoicePhaseTest, ALaterLevelShowsNoHintAndConfirmingAtOnceCompletes) {
    // The mark has to be stored before Enter(), which decides whether to show the hint.
    store->SetInt("HairstylePhase", 1);
    Enter();
    EXPECT_FALSE(phase->ShowsTutorial());
    EXPECT_FALSE(HintShown());
    phase->OnConfirm();
    EXPECT_EQ(levels->completions, 1) << "nothing chosen: she keeps her look";
}

TEST_F(ItemChoicePhaseTest, ConfirmingTheRequestedItemCheersBeforeCompleting) {
    Enter();
    phase->OnItemSelected(Choice(requested));
    phase->OnConfirm();
    // Brackets the cheer: nothing has completed 0.1 s before its end, and 0.2 s later, 0.1 s past
    // it, the level has completed once.
    Seconds(ItemChoicePhaseBase::kCorrectChoiceCheerTime - 0.1f);
    EXPECT_EQ(levels->completions, 0);
    Seconds(0.2f);
    EXPECT_EQ(levels->completions, 1);
}

TEST_F(ItemChoicePhaseTest, ResettingTakesTheChoiceBackAndShowsTheHintAgain) {
    Enter();
    phase->OnItemSelected(Choice(std::make_shared<DisplayableInventoryItem>()));
    Seconds(0.5f);
    phase->OnReset();
    Seconds(0.5f);
    EXPECT_FALSE(HintShown()) << "seen before in this phase: it comes back after the pause";
    // That makes 2.5 s since the reset, enough for the pause before the hint and for the reset
    // button to slide out again.
    Seconds(2.0f);
    EXPECT_FALSE(phase->IsItemSelected());
    EXPECT_EQ(phase->SelectedItem(), nullptr);
    EXPECT_TRUE(HintShown());
    EXPECT_TRUE(Out(controls->ResetButton()));
    EXPECT_FALSE(Out(controls->ConfirmButton()));
}

TEST_F(ItemChoicePhaseTest, TheResetOfThePhaseTakesEverythingAway) {
    Enter();
    phase->OnItemSelected(Choice(std::make_shared<DisplayableInventoryItem>()));
    // The reset comes in the middle of the phase, without Exit(). No frame follows, so the buttons
    // must be out at once and not slide there.
    phase->ResetPhase();
    EXPECT_FALSE(rotation->Enabled());
    EXPECT_FALSE(tool->Enabled());
    EXPECT_FALSE(HintShown());
    EXPECT_TRUE(Out(controls->ConfirmButton()));
    EXPECT_TRUE(Out(controls->ResetButton()));
    // Tries both the tool's completion and the confirm button, as a listener left on either could
    // still complete the level.
    tool->Complete();
    controls->ConfirmButton()->OnClick.Invoke();
    EXPECT_EQ(levels->completions, 0) << "no listener is left behind";
}

TEST_F(ItemChoicePhaseTest, ExitingDropsTheCopyAndTurnsHerBack) {
    Enter();
    MixerCharacter* her = customer->GetMixerCharacter();
    her->Owner().SetLocalEulerAngles({0.0f, 40.0f, 0.0f});
    eng::SequenceHandle exit = phase->StartSequence(phase->Exit());
    // Checked before any frame: the default part is dropped in the first step of the exit, while
    // turning her back takes time.
    EXPECT_EQ(tool->DefaultMixerPart(), nullptr);
    Seconds(1.0f);
    EXPECT_FALSE(exit.IsRunning());
    EXPECT_NEAR(RotationTool::SignedYaw(her->Owner().LocalRotation()), 0.0f, 0.01f);
}

// The description also becomes the test's name, so it has to be unique within the suite. A null
// message expects no value at all, which is different from an empty text.
struct LockCase {
    const char* what;
    SelectorLockType lock;
    bool silentOnVideo;
    const char* message;  // null: none
};

class LockedItemMessage : public testing::TestWithParam<LockCase> {};

TEST_P(LockedItemMessage, Says) {
    eng::World world;
    auto& phase = world.CreateObject("Phase").AddComponent<SparklePhase>();
    phase.silentOnVideo = GetParam().silentOnVideo;
    // The two numbers differ on purpose: the expected texts say day 3, so a message built from the
    // 9 would fail.
    DisplayableSelectorData data(std::make_shared<DisplayableInventoryItem>(), 9, 3, false);
    data.LockType = GetParam().lock;
    const auto message = phase.LockedMessage(data);
    if (!GetParam().message) {
        EXPECT_FALSE(message.has_value());
    } else {
        // With no message, value_or compares an empty text and the test fails normally, where
        // value() would throw.
        EXPECT_EQ(message.value_or(""), GetParam().message);
    }
}

// Covers both locks with the flag off and on. The flag silences the video lock alone; a
// progression lock names its day either way.
INSTANTIATE_TEST_SUITE_P(
    Locks, LockedItemMessage,
    testing::Values(LockCase{"a later day", SelectorLockType::Progression, false, "Unlock at day 3"},
                    LockCase{"a later day in a phase with video locks", SelectorLockType::Progression, true,
                             "Unlock at day 3"},
                    LockCase{"a video lock", SelectorLockType::RV, false, "Unlock at day 3"},
                    LockCase{"a video lock in a phase with video locks", SelectorLockType::RV, true,
                             nullptr}),
    [](const testing::TestParamInfo<LockCase>& info) { return testing_support::CaseName(info.param.what); });

}  // namespace
}  // namespace kurlos
