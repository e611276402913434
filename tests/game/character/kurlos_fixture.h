/*
 * Prepares the world that cluster tests run in and hands them the pieces to fill it. SetUp stores
 * the animation and tool settings in the asset database, writes the strand template into a
 * temporary directory and places the floor. A test then shapes curves with Straight, passes them
 * to MakeCluster, which wires the holders, strands and guide under one root, and moves time on
 * with Frames. The settings stay reachable through member pointers, so a test can change them
 * before it builds a cluster.
 */
#pragma once
// A world with a flat "head" (the top of a box at y = 0) and a cluster built in code: straight
// swirl splines along +z whose nodes float above the floor, strands from a one-component template,
// and a guide. Ray casts from the nodes' up land on the floor, so every node sits at a known height.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/curves/spline.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "game/character/kurlos/kurlos_animation.h"
#include "game/character/kurlos/kurlos_animation_settings.h"
#include "tests/support/temp_dir.h"

namespace kurlos_test {

// Serves as both the fixed step and the frame time, so durations convert simply: 30 frames are
// half a second.
constexpr float kStep = 1.0f / 60.0f;

// A straight spline from z0 to z1 at height y, its strands `spacing` apart.
inline std::vector<eng::SplineNode> Straight(float z0, float z1, float y = 0.05f, float spacing = 0.1f,
                                             glm::vec3 up = {0, 1, 0}) {
    eng::SplineNode a, b;
    a.position = {0, y, z0};
    // The direction is a point in the same space as the position, not an offset; it lies a third
    // of the span beyond its node. For z0 = 0 and z1 = 0.3 the two points are at z = 0.1 and z =
    // 0.4, which keeps the curve on a straight line.
    a.direction = {0, y, z0 + (z1 - z0) / 3.0f};
    b.position = {0, y, z1};
    b.direction = {0, y, z1 + (z1 - z0) / 3.0f};
    a.up = b.up = up;
    a.spacing = b.spacing = spacing;
    return {a, b};
}

class KurlosWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.Time().fixedStep = kStep;
        // MakeCluster refers to this file by name, so the two strings must stay the same.
        dir.Write("strand.json", R"({"name": "Strand", "components": [{"type": "Kurlo"}]})");
        settings = std::make_shared<kurlos::KurlosAnimationSettings>();
        settings->headOffset = 0.01f;
        settings->nodesCount = 5;
        settings->spacingMultiplier = 1.0f;
        settings->startSize = 1.0f;
        settings->endSize = 0.5f;
        settings->completePercent = 0.8f;
        settings->messyCompletePercent = 0.6f;
        settings->autocompleteStrength = 0.5f;
        settings->activeTargetColor = {1.0f, 0.5f, 0.25f, 0.8f};
        settings->activeTargetFadeOut = 0.5f;
        settings->activeTargetFadeIn = 1.0f;
        settings->activeTargetAnimationDuration = 0.5f;
        db.SetSettingsInstance(kurlos::KurlosAnimationSettings::StaticType(), settings);
        toolSettings = std::make_shared<kurlos::KurlosToolSettings>();
        db.SetSettingsInstance(kurlos::KurlosToolSettings::StaticType(), toolSettings);

        eng::SceneObject& floor = world.CreateObject("Head");
        auto& box = floor.AddComponent<eng::BoxCollider>();
        // A centre at -0.5 and a height of 1 put the top face at y = 0; the box reaches from -5 to
        // 5 in x and z, so spots and nodes must stay within that.
        box.SetCenter({0, -0.5f, 0});
        box.SetSize({10, 1, 10});
        head = &floor;
    }

    // The cluster's objects first, its animation last, so its creation sees them all.
    kurlos::KurlosAnimation& MakeCluster(int strands, const std::vector<std::vector<eng::SplineNode>>& swirl,
                                         const std::vector<std::vector<eng::SplineNode>>& tangled = {},
                                         bool messy = false, bool withGuide = true, bool activate = true) {
        eng::SceneObject& root = world.CreateObject("Cluster");
        // The root sleeps while its references are being set; activating it earlier would start
        // the animation without its steps, hairs or guide.
        root.SetActive(false);
        eng::SceneObject& steps = root.CreateChild("Steps");
        for (size_t i = 0; i < swirl.size(); ++i) AddStep(steps, "Step " + std::to_string(i), swirl[i]);
        eng::SceneObject& starts = root.CreateChild("Tangled");
        for (size_t i = 0; i < tangled.size(); ++i)
            AddStep(starts, "Tangled " + std::to_string(i), tangled[i]);
        // Left empty here: the strand count and template go to the animation, and no strand is
        // made by this function.
        eng::SceneObject& hairs = root.CreateChild("Hairs");
        auto& animation = root.AddComponent<kurlos::KurlosAnimation>();
        animation.AnimationStepsHolder = &steps;
        animation.TangledStartingPositions = &starts;
        animation.HairsHolder = &hairs;
        animation.KurloTemplate = "strand.json";
        animation.HairsCount = strands;
        animation.MessyRandom = messy;
        // Without a guide the animation's Target is not assigned, which lets a test cover a
        // cluster that has none.
        if (withGuide) {
            eng::SceneObject& guide = root.CreateChild("Guide");
            auto& target = guide.AddComponent<kurlos::KurloTarget>();
            target.Material = eng::Material::Create("Kurlos/UnlitTransparent", "guide");
            // Differs from the active colour in the settings in green, blue and alpha, so a change
            // of colour can be told from none.
            target.Material->SetColor("_Color", {1, 1, 1, 0.6f});
            target.Offset = 0.002f;
            animation.Target = &target;
        }
        // With activate false the cluster is returned asleep, and the caller can still change its
        // fields before activating the root itself.
        root.SetActive(activate);
        return animation;
    }

    static void AddStep(eng::SceneObject& holder, const std::string& name,
                        const std::vector<eng::SplineNode>& nodes) {
        eng::SceneObject& object = holder.CreateChild(name);
        // The nodes are set before the step component joins the object, so the step finds a
        // finished curve beside it.
        object.AddComponent<eng::Spline>().SetNodes(nodes);
        object.AddComponent<kurlos::KurlosAnimationStep>();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kStep);
    }

    // Members are built in the order they are declared, and db takes its path from dir, so dir
    // must stay above it.
    testing_support::TempDir dir;
    eng::World world;
    eng::AssetDatabase db{{dir.Path()}};
    std::shared_ptr<kurlos::KurlosAnimationSettings> settings;
    std::shared_ptr<kurlos::KurlosToolSettings> toolSettings;
    eng::SceneObject* head = nullptr;
};

}  // namespace kurlos_test
