// The makeup phase's answers to its strips and its reset button, over the makeup tool with two
// layers: an item goes onto the layer of the strip it was chosen on, and a reset empties the open
// layer but leaves it ready to paint with the strip's item.

#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "framework/scratch_and_paint/brush.h"
#include "game/phases/makeup_phase.h"
#include "tests/support/temp_dir.h"

namespace kurlos {
namespace {

class MakeupPhaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write(
            "settings/ResourceLocator.json",
            R"({"locationsForAssets": [{"location": "makeup/red.json", "type": "Asset", "address": "items/red.json"}]})");
        dir.Write("items/red.json", R"({"type": "DisplayableInventoryItem", "UniqueId": "Lipstick_Red"})");
        dir.Write("makeup/red.json",
                  R"({"type": "MakeupObject", "Address": "items/red.json", "Color": "#ff0000"})");
        red = db.Load<DisplayableInventoryItem>("items/red.json");
        ASSERT_TRUE(red);

        eng::SceneObject& o = world.CreateObject("Makeup");
        o.SetActive(false);
        std::vector<MakeupLayerEntry> entries;
        for (MakeupLayerType type : {MakeupLayerType::EYESHADOW, MakeupLayerType::LIPSTICK}) {
            eng::SceneObject& child = world.CreateObject("Layer", &o);
            auto& layer = child.AddComponent<MakeupLayer>();
            layer.Brush = &child.AddComponent<Brush>();
            entries.push_back({type, &layer});
        }
        tool = &o.AddComponent<MakeupTool>();
        tool->Layers = entries;
        o.SetActive(true);

        bb = std::make_shared<Blackboard>();
        bb->Add(tool);
        phase = &world.CreateObject("Makeup Phase").AddComponent<MakeupPhase>();
        phase->SetBB(bb);
        phase->InjectFromBB();
    }

    testing_support::TempDir dir;
    eng::AssetDatabase db{{dir.Path().string()}};
    eng::World world;
    std::shared_ptr<DisplayableInventoryItem> red;
    std::shared_ptr<Blackboard> bb;
    MakeupTool* tool = nullptr;
    MakeupPhase* phase = nullptr;
};

// The first time a tab opens, its strip picks its first item before the tab's layer is open.
TEST_F(MakeupPhaseTest, AnItemGoesOntoTheLayerOfItsStripWhicheverLayerIsOpen) {
    tool->SetLayer(MakeupLayerType::EYESHADOW);
    phase->OnItemSelected(MakeupLayerType::LIPSTICK, DisplayableSelectorData(red, -1, -1, false));
    ASSERT_TRUE(tool->Layer(MakeupLayerType::LIPSTICK)->CurrentPaint());
    EXPECT_EQ(tool->Layer(MakeupLayerType::LIPSTICK)->CurrentPaint()->Color, glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(tool->Layer(MakeupLayerType::EYESHADOW)->CurrentPaint());
}

TEST_F(MakeupPhaseTest, AResetEmptiesTheOpenLayerAndKeepsItsItemToPaintWith) {
    tool->SetLayer(MakeupLayerType::LIPSTICK);
    phase->OnItemSelected(MakeupLayerType::LIPSTICK, DisplayableSelectorData(red, -1, -1, false));
    MakeupLayer& lipstick = *tool->Layer(MakeupLayerType::LIPSTICK);
    lipstick.Paint({0.5f, 0.5f});
    ASSERT_TRUE(lipstick.HasPaint());
    phase->OnReset();  // no advert to wait for
    EXPECT_FALSE(lipstick.HasPaint());
    ASSERT_TRUE(lipstick.CurrentPaint());
    EXPECT_EQ(lipstick.CurrentPaint()->Color, glm::vec4(1, 0, 0, 1));
}

}  // namespace
}  // namespace kurlos
