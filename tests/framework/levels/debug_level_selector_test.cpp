/*
 * Fills a developer menu with one button per playable level entry and checks the button labels and
 * what a click does. Menu writes the button template, builds the menu objects and wires in a
 * PickRecorder, whose overridden load turns a pick into a string, so no level is started. World
 * settings such as special flags or a missing series are changed before the first Frames call,
 * because the list is read after that call.
 */
#include "framework/levels/debug_level_selector.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "tests/framework/levels/level_test_support.h"

namespace {

using levels_test::LevelWorld;

class PickRecorder : public kurlos::DebugLevelSelector {
    KURLOS_COMPONENT(PickRecorder, kurlos::DebugLevelSelector)
public:
    std::vector<std::string> picks;

protected:
    // Stands in for the real load; a special pick gets a suffix, as in "L1 special".
    void LoadLevel(const kurlos::Level* level, bool isSpecial) override {
        picks.push_back(level->Name() + (isSpecial ? " special" : ""));
    }
};

struct Menu {
    explicit Menu(LevelWorld& w) {
        w.content.Write("templates/button.json", R"({"name": "Button", "components": [{"type": "Button"}],
            "children": [{"name": "Label", "components": [{"type": "UIText"}]}]})");
        menu = &w.world.CreateObject("DevMenu");
        holder = &menu->CreateChild("List");
        selector = &menu->AddComponent<PickRecorder>();
        selector->ButtonTemplate = "templates/button.json";
        selector->Holder = holder;
        selector->DevMenu = menu;
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const auto& child : holder->Children())
            labels.push_back(child->GetComponentInChildren<eng::ui::UIText>()->Text);
        return labels;
    }
    eng::SceneObject* menu = nullptr;
    eng::SceneObject* holder = nullptr;
    PickRecorder* selector = nullptr;
};

TEST(DebugLevelSelector, ListsEveryLevelAndSpecialVariantAndPlaysThePickedOne) {
    LevelWorld w({2, 1});
    // The flagged level gets a second entry directly after its own, so child 2 is the variant and
    // child 3 is L2.
    w.LevelAt(1)->SpecialAfterLevel = true;
    w.LevelAt(1)->SpecialType = "VIP";
    Menu m(w);
    w.Frames();
    ASSERT_EQ(m.Labels(), (std::vector<std::string>{"L0", "L1", "L1_VIP", "L2"}));

    m.holder->Children()[2]->GetComponent<eng::ui::Button>()->OnClick.Invoke();
    EXPECT_EQ(m.selector->picks, (std::vector<std::string>{"L1 special"}));
    EXPECT_FALSE(m.menu->ActiveSelf()) << "the menu closes once a level is picked";
    // The first pick closed the menu, so it is opened again before the second click.
    m.menu->SetActive(true);
    m.holder->Children()[3]->GetComponent<eng::ui::Button>()->OnClick.Invoke();
    EXPECT_EQ(m.selector->picks, (std::vector<std::string>{"L1 special", "L2"}));
}

TEST(DebugLevelSelector, WithoutASeriesItSaysSoAndListsNothing) {
    LevelWorld w;
    w.flow->levelSeries = nullptr;
    Menu m(w);
    eng::LogCapture log;
    w.Frames();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Missing level series from Level Flow Settings."));
    EXPECT_TRUE(m.Labels().empty());
}

}  // namespace
