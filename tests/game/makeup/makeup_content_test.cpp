// The authored makeup: every lipstick, eyeshadow and sticker item finds its look through the
// resource locator, with a paint texture that the generator made.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/render/render_assets.h"
#include "framework/inventory/item_collection.h"
#include "game/character/item_data.h"
#include "game/makeup/makeup_object.h"

namespace kurlos {
namespace {

TEST(MakeupItemContent, EveryMakeupItemHasALookWithAPaintTexture) {
    if (!std::filesystem::exists(std::string(KURLOS_GENERATED_DIR) + "/textures/makeup/lips.png"))
        GTEST_SKIP() << "the generated makeup textures are not built";
    eng::AssetDatabase db{{KURLOS_CONTENT_DIR, KURLOS_GENERATED_DIR}};
    eng::RegisterRenderAssets(db);
    eng::LogCapture log;
    for (const char* collection : {"Lipstick", "Eyeshadow", "Sticker"}) {
        auto items =
            db.Load<InventoryItemCollection>(std::string("items/collections/") + collection + ".json");
        ASSERT_TRUE(items) << collection;
        ASSERT_GT(items->Count(), 0u) << collection;
        for (const auto& item : *items) {
            auto look = LoadItemData<MakeupObject>(item.get());
            ASSERT_TRUE(look) << item->GetUniqueId();
            EXPECT_TRUE(look->Texture) << item->GetUniqueId();
        }
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace kurlos
