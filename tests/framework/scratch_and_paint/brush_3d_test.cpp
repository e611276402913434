/*
 * Checks that painting near a prop removes it from the hinted set, that a reset brings it back,
 * and that the hint's opacity pulses. The fixture writes a prop template and its material to a
 * temporary folder, opens an asset database on it and lets Setup place the props from that
 * template. The tests then go through Paint, PaintAll and ResetBrush or tick the world, and read
 * the counts and the shared hint material.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "framework/scratch_and_paint/brush_3d.h"

namespace kurlos {
namespace {

// Three props along x, 10 cm apart, built from a small template: a sphere collider, a mesh
// renderer with its own material and particles.
class Brush3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so the two tests never write to or delete each
        // other's files.
        root = std::filesystem::temp_directory_path() /
               ("brush3d_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(root / "materials");
        std::ofstream(root / "materials" / "prop.json")
            << R"({"type": "Material", "shader": "Kurlos/UnlitTransparent"})";
        std::ofstream(root / "prop.json") << R"({"name": "Prop", "components": [
            {"type": "SphereCollider", "radius": 0.02},
            {"type": "MeshRenderer", "Materials": ["materials/prop.json"]},
            {"type": "ParticleSystem", "PlayOnAwake": false}]})";
        database = std::make_unique<eng::AssetDatabase>(std::vector<std::filesystem::path>{root});
        world = std::make_unique<eng::World>();
        eng::SceneObject& o = world->CreateObject("Props");
        props = &o.AddComponent<Brush3D>();
        props->settings = std::make_shared<ScratchAndPaintSettings>();
        props->Setup({{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, "prop.json",
                     true);
    }
    void TearDown() override {
        // The world goes first because its objects use assets loaded through the database; the
        // files go last.
        world.reset();
        database.reset();
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    std::unique_ptr<eng::AssetDatabase> database;
    std::unique_ptr<eng::World> world;
    Brush3D* props = nullptr;
};

TEST_F(Brush3DTest, OnlyPropsWithinTheErrorRadiusPopAndResetBringsThemBack) {
    ASSERT_EQ(props->TelegraphCount(), 3);
    ASSERT_TRUE(props->TelegraphMaterial());
    EXPECT_FLOAT_EQ(props->TelegraphMaterial()->GetFloat("_Opacity"), 0.2f);

    // The outer props' surfaces are about 8.3 cm away: sqrt(0.1² + 0.025²) - 0.02 = 0.083.
    props->Paint({0.1f, 0.025f, 0.0f});  // 5 mm off the middle prop's surface
    EXPECT_EQ(props->PaintedCount(), 1);
    props->Paint({0.0f, 0.05f, 0.0f});  // 3 cm off the first: too far
    EXPECT_EQ(props->PaintedCount(), 1);

    props->PaintAll();
    EXPECT_EQ(props->PaintedCount(), 3);
    EXPECT_EQ(props->TelegraphCount(), 0);

    props->ResetBrush();
    EXPECT_EQ(props->PaintedCount(), 0);
    EXPECT_EQ(props->TelegraphCount(), 3);
}

TEST_F(Brush3DTest, TheHintPulsesBetweenItsLimits) {
    // Both start beyond the expected range, so the first sample replaces them.
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 240; ++i) {
        world->Tick(1.0f / 60.0f);
        const float opacity = props->TelegraphMaterial()->GetFloat("_Opacity");
        lowest = std::min(lowest, opacity);
        highest = std::max(highest, opacity);
    }
    EXPECT_NEAR(lowest, 0.2f, 0.01f);
    EXPECT_NEAR(highest, 0.6f, 0.01f);
}

}  // namespace
}  // namespace kurlos
