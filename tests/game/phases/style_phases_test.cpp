// What the hairstyle and accessories phases add to the item-choosing pattern: when they pass a level
// by, which locked items say their day, and that confirming before any choice completes the phase
// with the customer as she was.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/phases/accessories_phase.h"
#include "game/phases/hairstyle_phase.h"
#include "tests/game/character/customer_fixture.h"
#include "tests/game/phases/counting_levels.h"
#include "tests/support/case_name.h"

namespace kurlos {
namespace {

using phases_test::CountingLevels;

// Checks the hairstyle and accessories phases themselves, first by two tables and then by a walk
// through both. The tables build bare phases and compare ShouldSkip and LockedMessage with the
// expected answers, so a new rule usually means a new row. The walk uses a dressed customer with a
// headpiece and runs the phases one after the other over shared controls and a shared level
// controller. It compares her parts by pointer before and after, so even an identical replacement
// would be noticed.
struct SkipCase {
    const char* what;
    bool hairstyleFlag;
    bool accessoriesFlag;
    bool revenge;
    bool special;
    bool hairstyleSkips;
    bool accessoriesSkips;
};

class StyleSkips : public testing::TestWithParam<SkipCase> {};

TEST_P(StyleSkips, Decide) {
    const SkipCase& c = GetParam();
    eng::World world;
    auto bb = std::make_shared<Blackboard>();
    KurlosLevel level;
    level.SkippablePhases.Hairstyle = c.hairstyleFlag;
    level.SkippablePhases.Accessories = c.accessoriesFlag;
    level.RevengeLevel = c.revenge;
    LvlCData data;
    // The other rows leave the type at its default, which the revenge rule takes as no special.
    if (c.special) data.SpecialType = "VIP";
    bb->Add(&level);
    bb->Add(&data);
    // Both phases look at the same level, so each row also shows that a flag meant for one of them
    // leaves the other alone.
    auto& hairstyle = world.CreateObject("Hairstyle").AddComponent<HairstylePhase>();
    auto& accessories = world.CreateObject("Accessories").AddComponent<AccessoriesPhase>();
    hairstyle.SetBB(bb);
    accessories.SetBB(bb);
    EXPECT_EQ(hairstyle.ShouldSkip(false), c.hairstyleSkips);
    EXPECT_EQ(accessories.ShouldSkip(false), c.accessoriesSkips);
}

// In the fourth row a revenge level skips the hairstyle although its flag is off; in the fifth a
// special on such a level brings the phase back. The accessories follow their own flag in all five
// rows.
INSTANTIATE_TEST_SUITE_P(
    Levels, StyleSkips,
    testing::Values(SkipCase{"an ordinary level", false, false, false, false, false, false},
                    SkipCase{"the hairstyle flag", true, false, false, false, true, false},
                    SkipCase{"the accessories flag", false, true, false, false, false, true},
                    SkipCase{"a revenge level", false, false, true, false, true, false},
                    SkipCase{"the special after a revenge level", false, false, true, true, false, false}),
    [](const testing::TestParamInfo<SkipCase>& info) { return testing_support::CaseName(info.param.what); });

// As the description is turned into the test's name, no two rows may share one.
struct LockCase {
    const char* what;
    bool hairstyle;
    SelectorLockType lock;
    const char* message;  // null: none
};

class StyleLockedItems : public testing::TestWithParam<LockCase> {};

TEST_P(StyleLockedItems, Say) {
    const LockCase& c = GetParam();
    eng::World world;
    eng::SceneObject& object = world.CreateObject("Phase");
    // The two branches yield unrelated derived types, so one is cast to the base to give the
    // conditional a common type. The reference stays valid because the scene object owns the
    // component.
    ItemChoicePhaseBase& phase =
        c.hairstyle ? static_cast<ItemChoicePhaseBase&>(object.AddComponent<HairstylePhase>())
                    : object.AddComponent<AccessoriesPhase>();
    // The expected texts name day 2, so the 6 must not turn up in a message.
    DisplayableSelectorData data(std::make_shared<DisplayableInventoryItem>(), 6, 2, false);
    data.LockType = c.lock;
    const std::optional<std::string> message = phase.LockedMessage(data);
    if (!c.message) {
        EXPECT_FALSE(message.has_value());
    } else {
        EXPECT_EQ(message.value_or(""), c.message);
    }
}

// The phases differ only behind a video: the hairstyle phase gives no message, the accessories
// phase still names the day. For a later day both answer alike.
INSTANTIATE_TEST_SUITE_P(
    Locks, StyleLockedItems,
    testing::Values(
        LockCase{"a hairstyle of a later day", true, SelectorLockType::Progression, "Unlock at day 2"},
        LockCase{"a hairstyle behind a video", true, SelectorLockType::RV, nullptr},
        LockCase{"an accessory of a later day", false, SelectorLockType::Progression, "Unlock at day 2"},
        LockCase{"an accessory behind a video", false, SelectorLockType::RV, "Unlock at day 2"}),
    [](const testing::TestParamInfo<LockCase>& info) { return testing_support::CaseName(info.param.what); });

// The phases over their real tools, without a strip: nothing is ever chosen.
class StylePhaseTest : public customer_test::CustomerWorld {
protected:
    void SetUp() override {
        CustomerWorld::SetUp();
        Dress();
        RigPart("crown_a", MixerPartType::AccHead);
        crown = Template("crown_a", MixerPartType::AccHead, "crown_a.piece");
        // Puts a headpiece on her before the phases start, so that the accessories phase has
        // something it could wrongly take off or double.
        customer->GetMixerCharacter()->AddPart(crown.get());
        bb = std::make_shared<Blackboard>();
        bb->Add(&level);
        bb->Add(&lvlCData);
        bb->Add(customer);
        eng::SceneObject& ui = world.CreateObject("Controls");
        ui.AddComponent<eng::ui::RectTransform>();
        auto button = [&](const char* name) {
            eng::SceneObject& o = ui.CreateChild(name);
            o.AddComponent<eng::ui::RectTransform>();
            return &o.AddComponent<eng::ui::Button>();
        };
        controls = &ui.AddComponent<ConfirmCancelControls>();
        controls->resetButton = button("Reset");
        controls->confirmButton = button("Confirm");
        // The controls go onto the blackboard by themselves, with no screen around them. Both
        // phases use this one pair of buttons.
        bb->Add(controls);
        bb->Add(&world.CreateObject("HairstyleTool").AddComponent<HairstyleTool>());
        bb->Add(&world.CreateObject("AccessoriesTool").AddComponent<AccessoriesTool>());
        levels = &world.CreateObject("Flow").AddComponent<CountingLevels>();
    }

    // Adds the phase below the level controller's object and wires it before ResetPhase, which
    // needs the blackboard. The scene owns the phase; callers just borrow the reference.
    template <class TPhase>
    TPhase& Phase(const char* name) {
        auto& phase = levels->Owner().CreateChild(name).AddComponent<TPhase>();
        phase.SetBB(bb);
        phase.SetLevelController(levels);
        phase.ResetPhase();
        return phase;
    }

    KurlosLevel level;
    LvlCData lvlCData;
    std::shared_ptr<Blackboard> bb;
    // Held for the whole test, because AddPart is given only a raw pointer to the template.
    std::shared_ptr<MixerPartTemplate> crown;
    ConfirmCancelControls* controls = nullptr;
    CountingLevels* levels = nullptr;
};

TEST_F(StylePhaseTest, ConfirmingBeforeAnyChoiceCompletesAndLeavesHerAsSheWas) {
    MixerCharacter& her = *customer->GetMixerCharacter();
    MixerPart* hair = her.Hair();
    MixerPart* headpiece = her.GetSinglePart(MixerPartType::AccHead);
    // Capturing starts before the phases are created, so errors logged during their wiring and
    // reset count as well.
    eng::LogCapture log;
    auto& hairstyle = Phase<HairstylePhase>("Hairstyle");
    auto& accessories = Phase<AccessoriesPhase>("Accessories");
    // The casts give both elements one type, without which the list's type could not be deduced.
    for (LevelPhase* phase : {static_cast<LevelPhase*>(&hairstyle), static_cast<LevelPhase*>(&accessories)}) {
        phase->Enable();
        eng::SequenceHandle enter = phase->StartSequence(phase->Enter());
        Frames(1);
        // The downcast is valid because both phases in the list derive from ItemChoicePhaseBase.
        auto* choice = static_cast<ItemChoicePhaseBase*>(phase);
        choice->OnReset();  // a reset with nothing chosen takes nothing off
        Frames(1);
        controls->ConfirmButton()->OnClick.Invoke();
        eng::SequenceHandle exit = phase->StartSequence(phase->Exit());
        // The exit gets 60 frames to finish before Disable, and the next phase is entered only
        // after that.
        Frames(60);
        EXPECT_FALSE(exit.IsRunning());
        phase->Disable();
    }
    // One completion for each phase. If the first still listened to the shared confirm button
    // after its exit, the second click would bring the count to 3.
    EXPECT_EQ(levels->completions, 2);
    EXPECT_EQ(her.Hair(), hair);
    EXPECT_EQ(her.GetSinglePart(MixerPartType::AccHead), headpiece);
    // Comparing the single part could miss a copy added beside the crown, so the number of
    // headpieces is checked too.
    EXPECT_EQ(her.GetParts(MixerPartType::AccHead).size(), 1u);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace
}  // namespace kurlos
