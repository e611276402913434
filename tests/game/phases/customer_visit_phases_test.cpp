// When the customer's visit phases play: the arrival and the customer screen wait for the
// salon's routine (not the very first level, not a special variant); the walk-out waits for the
// end of the customer's stay (no special variant to follow, not inside one).

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "framework/levels/lvlc_data.h"
#include "game/flow/kurlos_level.h"
#include "game/phases/customer_in_phase.h"
#include "game/phases/customer_out_phase.h"
#include "game/phases/customer_phase.h"
#include "toolkit/blackboard/blackboard.h"

namespace {

// Answers only the displayable level number; the skip rules ask nothing else.
class NumberedLevels : public eng::Component, public kurlos::ILevelController {
    KURLOS_COMPONENT(NumberedLevels, eng::Component)
public:
    int displayable = 1;

    eng::SceneObject* InstantiateSubject(const std::string&) override { return nullptr; }
    eng::SceneObject* InstantiateSubject(const kurlos::ResourceAddress&) override { return nullptr; }
    int GetCurrentGlobalLevelIndex() const override { return displayable - 1; }
    int GetDisplayableCurrentDay() const override { return 1; }
    int GetDisplayableCurrentLevel() const override { return displayable; }
    int GetCurrentLevelInDayIndex() const override { return 0; }
    int GetCurrentDayIndex() const override { return 0; }
    kurlos::BasePhase* GetCurrentPhase() const override { return nullptr; }
    std::string GetCurrentLevelId() const override { return {}; }
    void LoadLevel(const kurlos::Level*, bool) override {}
    void RestartLevel() override {}
    void CompletePhase() override {}
    void CompleteLevel(bool) override {}
};

TEST(CustomerVisitPhases, SkipRules) {
    struct Case {
        int displayableLevel;
        bool special;            // the level is being played as its special variant
        bool specialAfterLevel;  // the level may be followed by its special variant
        bool skipIn, skipCustomer, skipOut;
    };
    const Case cases[] = {
        {1, false, false, true, true, false},  // the very first level opens on the styling
        {2, false, false, false, false, false},
        {7, false, true, false, false, true},  // she stays for the special variant
        {1, false, true, true, true, true},
        {3, true, true, true, true, true},  // the special variant itself
        {3, true, false, true, true, true},
    };
    eng::World world;
    eng::SceneObject& root = world.CreateObject("LevelController");
    root.SetActive(false);
    auto& levels = root.AddComponent<NumberedLevels>();
    kurlos::BasePhase* phases[] = {&root.CreateChild("In").AddComponent<kurlos::CustomerInPhase>(),
                                   &root.CreateChild("Customer").AddComponent<kurlos::CustomerPhase>(),
                                   &root.CreateChild("Out").AddComponent<kurlos::CustomerOutPhase>()};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.displayableLevel << (c.special ? " special" : "")
                                        << (c.specialAfterLevel ? " with a special after" : ""));
        auto bb = std::make_shared<kurlos::Blackboard>();
        kurlos::LvlCData data;
        if (c.special) data.SpecialType = "VIP";
        auto level = std::make_shared<kurlos::KurlosLevel>();
        level->SpecialAfterLevel = c.specialAfterLevel;
        bb->Add(&data);
        bb->Add(level.get());
        levels.displayable = c.displayableLevel;
        std::vector<bool> skipped;
        for (kurlos::BasePhase* phase : phases) {
            phase->SetBB(bb);
            phase->SetLevelController(&levels);
            skipped.push_back(phase->ShouldSkip(false));
        }
        EXPECT_EQ(skipped, (std::vector<bool>{c.skipIn, c.skipCustomer, c.skipOut}));
    }
}

}  // namespace
