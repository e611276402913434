#include "game/flow/kurlos_level_controller.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "framework/inventory/inventory_settings.h"
#include "game/character/character.h"
#include "game/flow/game_event_phases.h"
#include "game/flow/setup_level_phase.h"
#include "tests/game/flow/flow_test_support.h"

namespace {

using flow_test::FlowWorld;
using kurlos::InventorySettings;

// A level phase the test completes by hand.
class HeldPhase : public kurlos::LevelPhase {
    KURLOS_COMPONENT(HeldPhase, kurlos::LevelPhase)
public:
    void Complete() { CompletePhase(); }

protected:
    eng::Sequence OnEnter() override { co_return; }
};

struct ControllerWorld : FlowWorld {
    kurlos::KurlosLevelController* controller = nullptr;
    HeldPhase* held = nullptr;
    kurlos::Character* customer = nullptr;

    ControllerWorld()
        : FlowWorld([](eng::World& w) { w.CreateObject("Customer").AddComponent<kurlos::Character>(); }) {
        customer = world->FindObjectOfType<kurlos::Character>(true);
        eng::SceneObject& root = world->CreateObject("LevelController");
        root.SetActive(false);
        auto& started = root.CreateChild("GameStarted").AddComponent<kurlos::GameStartedPhase>();
        held = &root.CreateChild("Held").AddComponent<HeldPhase>();
        auto& ended = root.CreateChild("GameEnded").AddComponent<kurlos::GameEndedPhase>();
        controller = &root.AddComponent<kurlos::KurlosLevelController>();
        controller->LevelStartedEventPhase = &started;
        controller->LevelCompletedEventPhase = &ended;
        root.SetActive(true);
    }
    kurlos::KurlosLevel* Level(int index) const {
        return eng::Cast<kurlos::KurlosLevel>(controller->GetLevelSeries()->GetLevel(index));
    }
    int FirstSpecialLevel() const {
        for (int i = 0; i < controller->GetLevelSeries()->LevelCount(); ++i)
            if (Level(i)->SpecialAfterLevel) return i;
        return -1;
    }
};

TEST(KurlosLevelController, StartsThePublisherSdkAndItsBannerOnCreation) {
    ControllerWorld w;
    EXPECT_EQ(w.sdk->calls, (std::vector<std::string>{"init", "showBanner"}));
    ASSERT_TRUE(kurlos::CharacterMixerSettings::GlobalInstance());
    EXPECT_EQ(w.controller->MixerSettings(), kurlos::CharacterMixerSettings::GlobalInstance());
}

TEST(KurlosLevelController, EachLevelGetsAFreshRuntimeRecord) {
    ControllerWorld w;
    eng::LogCapture log;  // the customer has no character templates in this world
    w.Frames(1);
    kurlos::LevelRuntimeData* first = w.controller->GetBlackboard().Get<kurlos::LevelRuntimeData>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ChoicePhase, kurlos::RVChoice::Skip);
    EXPECT_EQ(first, w.controller->RuntimeData());
    first->ChoicePhase = kurlos::RVChoice::Makeup;
    eng::Ref<kurlos::LevelRuntimeData> old(first);

    w.controller->RestartLevel();
    kurlos::LevelRuntimeData* second = w.controller->GetBlackboard().Get<kurlos::LevelRuntimeData>();
    ASSERT_TRUE(second);
    EXPECT_FALSE(old);
    EXPECT_EQ(second->ChoicePhase, kurlos::RVChoice::Skip);
}

struct DressCase {
    bool revengeLevel;
    bool straighteningSkipped;
    bool special;
    bool expectRevenge;
    bool expectStraightening;
};

TEST(KurlosLevelController, DressesTheCustomerForTheLevel) {
    const DressCase cases[] = {
        {false, false, false, false, true},
        {false, true, false, false, false},
        {true, false, false, true, true},
        {true, true, false, true, false},
        // The special variant's customer never is a revenge customer and never needs combing.
        {true, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.revengeLevel ? "revenge" : "ordinary") +
                     (c.straighteningSkipped ? ", no combing" : "") + (c.special ? ", special" : ""));
        ControllerWorld w;
        eng::LogCapture log;
        w.Frames(1);
        kurlos::KurlosLevel* level = w.Level(2);
        bool wasRevenge = level->RevengeLevel;
        bool wasSkipped = level->SkippablePhases.KurlosStraightening;
        level->RevengeLevel = c.revengeLevel;
        level->SkippablePhases.KurlosStraightening = c.straighteningSkipped;
        w.controller->LoadLevel(level, c.special);
        EXPECT_EQ(w.customer->IsRevenge(), c.expectRevenge);
        EXPECT_EQ(w.customer->IsStraightening(), c.expectStraightening);
        // The level records are shared content: put them back for the next case.
        level->RevengeLevel = wasRevenge;
        level->SkippablePhases.KurlosStraightening = wasSkipped;
    }
}

TEST(KurlosLevelController, ProgressIsStoredForOrdinaryLevelsOnly) {
    ControllerWorld w;
    eng::LogCapture log;
    // A new player: no keys, level 0, number 1.
    EXPECT_FALSE(w.store->HasKey(InventorySettings::KeyLastCompletedLevelIndex));
    w.Frames(1);
    EXPECT_EQ(w.controller->GetCurrentGlobalLevelIndex(), 0);
    EXPECT_EQ(w.controller->GetDisplayableCurrentLevel(), 1);
    EXPECT_EQ(w.analytics->reports, (std::vector<std::string>{"started 0"}));

    w.held->Complete();
    EXPECT_EQ(w.StoredInt(InventorySettings::KeyLastCompletedLevelIndex), 0);
    EXPECT_EQ(w.StoredInt(InventorySettings::KeyLastCompletedUserViewableLevelNumber), 2);
    EXPECT_EQ(w.analytics->reports, (std::vector<std::string>{"started 0", "completed 0", "started 1"}));

    // The first level followed by a special, with a video ready: the special leaves both keys alone.
    int special = w.FirstSpecialLevel();
    ASSERT_GE(special, 1);
    w.ads->ready = true;
    w.controller->LoadLevel(w.Level(special), false);
    w.held->Complete();
    ASSERT_TRUE(w.controller->IsSpecial());
    EXPECT_EQ(w.StoredInt(InventorySettings::KeyLastCompletedLevelIndex), special);
    EXPECT_EQ(w.StoredInt(InventorySettings::KeyLastCompletedUserViewableLevelNumber), 3);
    w.held->Complete();
    EXPECT_FALSE(w.controller->IsSpecial());
    EXPECT_EQ(w.controller->GetCurrentGlobalLevelIndex(), special + 1);
    EXPECT_EQ(w.StoredInt(InventorySettings::KeyLastCompletedLevelIndex), special);
    EXPECT_EQ(w.StoredInt(InventorySettings::KeyLastCompletedUserViewableLevelNumber), 3);
}

TEST(KurlosLevelController, ResumesAfterTheStoredLevel) {
    ControllerWorld w;
    // Written before the first frame, as a previous run would have left them.
    w.store->SetInt(InventorySettings::KeyLastCompletedLevelIndex, 4);
    w.store->SetInt(InventorySettings::KeyLastCompletedUserViewableLevelNumber, 9);
    eng::LogCapture log;
    w.Frames(1);
    EXPECT_EQ(w.controller->GetCurrentGlobalLevelIndex(), 5);
    EXPECT_EQ(w.controller->GetDisplayableCurrentLevel(), 9);
    EXPECT_FALSE(w.controller->IsSpecial());
}

}  // namespace

namespace {

// The first level and special variants skip the customer phase, which is where the outcome used
// to be cleared: the previous level's (or run's) fulfilled request must not carry over.
TEST(KurlosLevelController, EveryLevelSetupForgetsTheLastRequestOutcome) {
    ControllerWorld w;
    eng::LogCapture log;                     // the customer has no character templates in this world
    w.store->SetInt("RequestFulfilled", 1);  // left by an earlier run
    w.Frames(1);
    EXPECT_EQ(w.StoredInt("RequestFulfilled"), 0);
    ASSERT_EQ(w.controller->GetCurrentPhase(), w.held);

    w.store->SetInt("RequestFulfilled", 1);  // this level's customer got what she asked for
    w.held->Complete();
    w.Frames(3);
    EXPECT_EQ(w.controller->CompletedLevelCount(), 1);
    EXPECT_EQ(w.StoredInt("RequestFulfilled"), 0);
}

}  // namespace
