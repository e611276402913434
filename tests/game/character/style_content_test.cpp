// The authored hairstyles and head accessories over the generated pieces: each goes on a customer
// without a fault, with its icon drawn; and every level asks for something the player can give
// her in a phase the level plays.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_assets.h"
#include "framework/inventory/inventory_settings.h"
#include "game/character/hairstyle_object.h"
#include "game/character/head_accessories_object.h"
#include "game/character/item_data.h"
#include "game/tools/accessories_tool.h"
#include "game/tools/hairstyle_tool.h"
#include "tests/game/character/authored_levels.h"

namespace {

using namespace kurlos;

// Dresses one customer in a small world and drives the real hairstyle and accessory tools over
// whole item collections, then separately walks the levels in order to see whether each request
// can be met. The first test reads the result back from the customer's parts after each selection
// and counts what was logged meanwhile. The second needs no customer: it carries a set of owned
// items from level to level, so the order of the levels matters. Setup registers the render assets
// before either test loads content, and skips both when the generated rig is absent.
class StyleContent : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(KURLOS_GENERATED_DIR) + "/models/character/rig.glb"))
            GTEST_SKIP() << "the generated customer pieces are not built";
        eng::RegisterRenderAssets(db);
        world.Time().fixedStep = 1.0f / 60.0f;
        eng::SceneObject& holder = world.CreateObject("Customer");
        customer = &holder.AddComponent<Character>();
        customer->CharacterHolder = &holder.CreateChild("CharacterHolder");
    }

    std::shared_ptr<InventoryItemCollection> Collection(const std::string& name) {
        return db.Load<InventoryItemCollection>("items/collections/" + name + ".json");
    }
    // An item that cannot be displayed counts as not drawn. The empty check is needed because an
    // empty icon would leave just the generated folder's path, which exists and would pass.
    static bool IconDrawn(const IInventoryItem& item) {
        const auto* shown = dynamic_cast<const IDisplayableInventoryItem*>(&item);
        return shown && !shown->GetIcon().empty() &&
               std::filesystem::exists(std::string(KURLOS_GENERATED_DIR) + "/" + shown->GetIcon());
    }

    eng::World world;
    eng::AssetDatabase db{{KURLOS_CONTENT_DIR, KURLOS_GENERATED_DIR}};
    // Points at a component that the world's object holds, so it is not deleted here. It stays
    // null when setup skips, but then no test body runs.
    Character* customer = nullptr;
};

TEST_F(StyleContent, EveryHairstyleAndHeadAccessoryGoesOnWithoutAFault) {
    auto levels = content_test::AuthoredLevels(db);
    ASSERT_FALSE(levels.empty());
    // She is dressed before the tools are aimed at her, and every item below goes on this same
    // customer, each on top of what the previous one left.
    customer->SetCharacter(levels.front()->CharacterConfiguration.get(), false, false);
    auto& hairstyles = world.CreateObject("HairstyleTool").AddComponent<HairstyleTool>();
    auto& accessories = world.CreateObject("AccessoriesTool").AddComponent<AccessoriesTool>();
    hairstyles.SetToolTarget(customer, MixerPartType::Hair);
    accessories.SetToolTarget(customer, MixerPartType::AccHead);

    auto styles = Collection("Hairstyle");
    ASSERT_TRUE(styles);
    EXPECT_GE(styles->Count(), 5u);
    // Collects the distinct models: if two of five hairstyles shared one, the set would hold four
    // and the comparison after the loop would fail.
    std::set<std::string> models;
    for (const auto& item : *styles) {
        SCOPED_TRACE(item->GetUniqueId());
        EXPECT_TRUE(IconDrawn(*item));
        auto style = LoadItemData<HairstyleObject>(item.get());
        ASSERT_TRUE(style && style->Model);
        EXPECT_EQ(style->Model->PartType, MixerPartType::Hair);
        // A fresh capture for each item, opened after its data is loaded, so the counts cover just
        // the selection and a failure points at the traced item.
        eng::LogCapture log;
        hairstyles.ItemSelected(item.get());
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
        EXPECT_EQ(customer->GetMixerCharacter()->Hair()->SourceModel, style->Model->Model);
        models.insert(style->Model->Model);
    }
    EXPECT_EQ(models.size(), styles->Count()) << "each hairstyle looks different";

    auto headwear = Collection("HeadAccessories");
    ASSERT_TRUE(headwear);
    EXPECT_GE(headwear->Count(), 4u);
    for (const auto& item : *headwear) {
        SCOPED_TRACE(item->GetUniqueId());
        EXPECT_TRUE(IconDrawn(*item));
        auto accessory = LoadItemData<HeadAccessoriesObject>(item.get());
        ASSERT_TRUE(accessory && accessory->Model);
        EXPECT_EQ(accessory->Model->PartType, MixerPartType::AccHead);
        eng::LogCapture log;
        accessories.ItemSelected(item.get());
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
        // Nothing takes the previous accessory off between rounds, so a count of one also shows
        // that each selection replaces the last instead of piling up.
        EXPECT_EQ(customer->GetMixerCharacter()->GetParts(MixerPartType::AccHead).size(), 1u);
    }
}

TEST_F(StyleContent, EveryLevelAsksForWhatThePlayerCanGiveInAPhaseItPlays) {
    auto colours = Collection("HairColor"), styles = Collection("Hairstyle"),
         headwear = Collection("HeadAccessories");
    auto initial = db.Load<InitialInventory>("items/InitialInventory.json");
    ASSERT_TRUE(colours && styles && headwear && initial);
    // Ownership is compared by address, not by id, so a request matches only if it is the very
    // object that the initial inventory or a reward refers to.
    std::set<const IInventoryItem*> owned;
    for (const auto& item : initial->InitialUnlockedInventoryItems) owned.insert(item.get());
    std::set<std::string> asked;
    for (const auto& level : content_test::AuthoredLevels(db)) {
        SCOPED_TRACE(level->Name());
        const IInventoryItem* request = level->RequestedItem.get();
        ASSERT_TRUE(request);
        asked.insert(request->GetUniqueId());
        EXPECT_TRUE(owned.count(request)) << "owned from the start or rewarded by an earlier level";
        const KurlosSkippablePhases& skips = level->SkippablePhases;
        // The collection holding the request decides which phase must play. A revenge level counts
        // as having no hairstyle phase, whatever its skip flag says.
        if (styles->Contains(request)) {
            EXPECT_FALSE(skips.Hairstyle || level->RevengeLevel) << "the hairstyle phase plays";
        } else if (headwear->Contains(request)) {
            EXPECT_FALSE(skips.Accessories) << "the accessories phase plays";
        } else {
            // The last branch also catches a request found in none of the three collections, which
            // fails here.
            EXPECT_TRUE(colours->Contains(request)) << "a colour, a hairstyle or a head accessory";
            EXPECT_FALSE(skips.Coloring) << "the colouring phase plays";
        }
        // Added after this level's own check, so a reward can meet requests from the next level on
        // but not the one that earns it. A missing reward, or one that is not an inventory item,
        // casts to null and adds nothing.
        if (auto* reward = dynamic_cast<const IInventoryItem*>(level->LevelReward.get()))
            owned.insert(reward);
    }
    // Ids are kept in a set, so levels that ask for the same item count once.
    EXPECT_GE(asked.size(), 8u) << "the customers ask for different things";
    // The first customers meet one new styling phase at a time.
    const auto levels = content_test::AuthoredLevels(db);
    ASSERT_GE(levels.size(), 2u);
    for (const auto& level : {levels[0], levels[1]}) {
        const KurlosSkippablePhases& skips = level->SkippablePhases;
        // Each negated flag adds one for a phase that plays: skipping colouring and accessories
        // but not the hairstyle gives 0 + 1 + 0 = 1.
        EXPECT_EQ(!skips.Coloring + !skips.Hairstyle + !skips.Accessories, 1) << level->Name();
    }
}

}  // namespace
