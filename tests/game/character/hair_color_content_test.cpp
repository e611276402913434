// The authored hair colours: every colour of the collection finds its record with two toon
// materials and a swatch colour, and every customer's hair comes in one of them, so the colouring
// strip opens on her own colour.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_assets.h"
#include "framework/inventory/item_collection.h"
#include "game/character/character.h"
#include "game/character/hair_color_object.h"
#include "game/character/item_data.h"
#include "tests/game/character/authored_levels.h"

namespace {

// Loads the colour collection first and keeps its records, then dresses one reused customer level
// after level and looks for a kept material's name in the name of her hair's first material. The
// level loop has nothing to compare against unless the records are gathered before it. One log
// capture opens ahead of both halves, so the closing error count covers loading as well as
// dressing. Without the generated rig model the test skips instead of failing.
TEST(HairColorContent, EveryCustomersHairComesInAColourOfTheStrip) {
    if (!std::filesystem::exists(std::string(KURLOS_GENERATED_DIR) + "/models/character/rig.glb"))
        GTEST_SKIP() << "the generated customer pieces are not built";
    eng::AssetDatabase db{{KURLOS_CONTENT_DIR, KURLOS_GENERATED_DIR}};
    eng::RegisterRenderAssets(db);
    eng::World world;
    eng::LogCapture log;
    auto collection = db.Load<kurlos::InventoryItemCollection>("items/collections/HairColor.json");
    ASSERT_TRUE(collection);
    EXPECT_GE(collection->Count(), 8u);
    std::vector<std::shared_ptr<kurlos::HairColorObject>> colours;
    for (const auto& item : *collection) {
        SCOPED_TRACE(item->GetUniqueId());
        auto colour = kurlos::LoadItemData<kurlos::HairColorObject>(item.get());
        ASSERT_TRUE(colour);
        EXPECT_EQ(colour->Address.get(), item.get()) << "the record names its own item";
        // Stops the test here because the next line, and the name search in the level loop, read
        // through Material.
        ASSERT_TRUE(colour->Material && colour->TransitionMaterial);
        EXPECT_EQ(colour->Material->GetTexture("_MainTex") != nullptr, true) << "the strands show through";
        colours.push_back(colour);
    }

    eng::SceneObject& holder = world.CreateObject("Customer");
    auto* customer = &holder.AddComponent<kurlos::Character>();
    customer->CharacterHolder = &holder.CreateChild("CharacterHolder");
    for (const auto& level : content_test::AuthoredLevels(db)) {
        SCOPED_TRACE(level->Name());
        if (!level->CharacterConfiguration) continue;
        customer->SetCharacter(level->CharacterConfiguration.get(), level->RevengeLevel, false);
        kurlos::MixerPart* hair = customer->GetMixerCharacter()->Hair();
        ASSERT_TRUE(hair);
        const std::string hers = hair->Renderer()->SharedMaterial(0)->Name();
        bool found = false;
        // The authored name only has to occur somewhere in hers, so a longer name still matches:
        // "Red" would be found in "Red (copy)".
        for (const auto& colour : colours)
            found = found || hers.find(colour->Material->Name()) != std::string::npos;
        EXPECT_TRUE(found) << hers;
        // The two slots match the Material and TransitionMaterial that every colour record was
        // checked for above.
        EXPECT_EQ(hair->Renderer()->MaterialCount(), 2) << "as many as a colour has";
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace
