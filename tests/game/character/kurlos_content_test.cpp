// The authored kurlos over the generated customers: every level's clusters go on her head without
// a fault, their strands rest on her skin, their names fit her places, and they stay light.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/render_assets.h"
#include "framework/inventory/inventory_settings.h"
#include "framework/inventory/item_collection.h"
#include "game/character/character.h"
#include "game/character/item_data.h"
#include "game/character/kurlos/kurlos_animation_settings.h"
#include "game/character/kurlos/kurlos_name_structure.h"
#include "game/flow/kurlos_level.h"
#include "tests/game/character/authored_levels.h"

namespace {

using kurlos::Character;
using kurlos::KurlosNameStructure;

class KurlosContent : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(KURLOS_GENERATED_DIR) + "/templates/kurlos/clusters"))
            GTEST_SKIP() << "the generated kurlo clusters are not built";
        eng::RegisterRenderAssets(db);
        world.Time().fixedStep = 1.0f / 60.0f;
        eng::SceneObject& holder = world.CreateObject("Customer");
        customer = &holder.AddComponent<Character>();
        customer->CharacterHolder = &holder.CreateChild("CharacterHolder");
    }

    std::vector<std::shared_ptr<kurlos::KurlosLevel>> Levels() { return content_test::AuthoredLevels(db); }

    eng::World world;
    eng::AssetDatabase db{{KURLOS_CONTENT_DIR, KURLOS_GENERATED_DIR}};
    Character* customer = nullptr;
};

TEST_F(KurlosContent, EveryCustomersClustersRestOnHerHead) {
    int levelsWithKurlos = 0;
    for (const auto& level : Levels()) {
        ASSERT_NE(level, nullptr);
        SCOPED_TRACE(level->Name());
        const kurlos::CharacterConfiguration* configuration = level->CharacterConfiguration.get();
        if (configuration->Kurlos.empty()) continue;
        ++levelsWithKurlos;
        for (bool straightening : {false, true}) {
            eng::LogCapture log;
            customer->SetCharacter(configuration, level->RevengeLevel, straightening);
            customer->ResetPosition();
            for (int i = 0; i < 2; ++i) world.Tick(1.0f / 60.0f);
            EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
            EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
            // The head has moved since she was dressed: the collider takes her pose again.
            customer->BakeHeadCollider();
            const auto clusters = customer->GetClusters();
            ASSERT_EQ(clusters.size(), configuration->Kurlos.size());
            size_t triangles = 0, strands = 0;
            const auto& settings = *kurlos::KurlosAnimationSettings::GlobalInstance();
            const float lift = straightening ? settings.tangledStartRandomSpaceMax : 0.0f;
            for (kurlos::KurlosCluster* cluster : clusters) {
                kurlos::KurlosAnimation* animation = cluster->GetAnimation();
                ASSERT_NE(animation, nullptr);
                EXPECT_EQ(animation->SwirlSteps().size(), 3u);
                EXPECT_GE(animation->TangledStarts().size(), 1u);
                EXPECT_GT(animation->Length(), 0.01f);
                ASSERT_NE(cluster->GetDecorations(), nullptr);
                EXPECT_TRUE(cluster->GetDecorations()->HasDecorations());
                ASSERT_EQ(static_cast<int>(animation->Kurlos().size()), animation->HairsCount);
                for (const auto& strand : animation->Kurlos()) {
                    ASSERT_EQ(strand->Nodes().size(), 24u);
                    // Every node was laid on the skin: a short cast from just above it meets the head
                    // a node's height below (tangled strands stand up to the tangled spread at the tip).
                    for (const auto& node : strand->Nodes()) {
                        const glm::vec3 at = strand->Owner().TransformPoint(node.location);
                        const glm::vec3 up =
                            glm::normalize(glm::mat3(strand->Owner().LocalToWorld()) * node.up);
                        auto hit = eng::Physics::Raycast(at + up * 0.01f, -up, 0.05f);
                        ASSERT_TRUE(hit.has_value());
                        EXPECT_LT(hit->distance, 0.01f + settings.headOffset + lift + 5e-4f);
                    }
                    ASSERT_NE(strand->Segment(), nullptr);
                    triangles += strand->Segment()->GetMesh()->Indices().size() / 3;
                    ++strands;
                }
            }
            // Strands are a draw each: a customer's kurlos stay a small part of the frame.
            EXPECT_LE(strands, 28u);
            EXPECT_LE(triangles, 6000u);
        }
    }
    // Levels where the player chooses the clusters dress her without any; the rest must still be seen.
    EXPECT_GE(levelsWithKurlos, 5);
}

// Every cluster item is named by the grammar, every customer's cluster fits one of her places, and
// every place has clusters to choose from.
TEST_F(KurlosContent, ClusterNamesFitThePlaces) {
    kurlos::InventorySettings* settings = kurlos::InventorySettings::GlobalInstance();
    ASSERT_NE(settings, nullptr);
    kurlos::InventoryItemCollection* collection =
        settings->GetItemCollectionRepository()->GetCollection("Kurlos");
    ASSERT_NE(collection, nullptr);
    std::vector<KurlosNameStructure> names;
    eng::LogCapture log;
    for (const auto& item : *collection) {
        auto name = KurlosNameStructure::Parse(item->Name());
        ASSERT_TRUE(name.has_value());
        EXPECT_EQ(item->GetUniqueId(), "Kurlos_" + name->FileName);
        names.push_back(*name);
    }
    for (const auto& level : Levels()) {
        SCOPED_TRACE(level->Name());
        const kurlos::CharacterConfiguration* configuration = level->CharacterConfiguration.get();
        std::vector<std::shared_ptr<kurlos::KurlosPositionObject>> places;
        for (const auto& item : configuration->KurlosPositions) {
            places.push_back(kurlos::LoadItemData<kurlos::KurlosPositionObject>(item.get()));
            ASSERT_NE(places.back(), nullptr);
            int fitting = 0;
            for (const auto& name : names) fitting += name.Fits(*places.back());
            EXPECT_GE(fitting, 2) << item->Name();
        }
        for (const auto& item : configuration->Kurlos) {
            auto name = KurlosNameStructure::Parse(item->Name());
            ASSERT_TRUE(name.has_value());
            bool fits = false;
            for (const auto& place : places) fits = fits || name->Fits(*place);
            EXPECT_TRUE(fits) << item->Name();
        }
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace
