// A cluster's strands: the fan laid on the head, the two animations, completion and autocomplete,
// and the guide line's highlight.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/curves/spline.h"
#include "tests/game/character/kurlos_fixture.h"
#include "tests/support/case_name.h"

namespace {

using kurlos::KurlosAnimation;
using kurlos_test::KurlosWorld;
using kurlos_test::Straight;

// The x of every strand's root, in strand order.
std::vector<float> RootsX(const KurlosAnimation& animation, size_t step) {
    std::vector<float> xs;
    for (const auto& paths : animation.SwirlPaths()) xs.push_back(paths[step].front().location.x);
    return xs;
}

struct FanCase {
    const char* name;
    int strands;
    std::vector<float> rootsX;
};

class StrandFan : public KurlosWorld, public ::testing::WithParamInterface<FanCase> {};

// Strands fan out sideways from the middle one by the spline's spacing; "sideways" is
// tangent x up, which for a spline along +z facing up is -x.
TEST_P(StrandFan, OffsetsRunFromMinusHalf) {
    KurlosAnimation& animation = MakeCluster(GetParam().strands, {Straight(0, 0.3f), Straight(0, 0.3f)});
    Frames(1);
    const std::vector<float> xs = RootsX(animation, 1);
    ASSERT_EQ(xs.size(), GetParam().rootsX.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], GetParam().rootsX[i], 1e-5f) << i;
}

INSTANTIATE_TEST_SUITE_P(Counts, StrandFan,
                         ::testing::Values(FanCase{"four strands", 4, {0.2f, 0.1f, 0.0f, -0.1f}},
                                           FanCase{"five strands", 5, {0.2f, 0.1f, 0.0f, -0.1f, -0.2f}},
                                           FanCase{"one strand", 1, {0.0f}}),
                         [](const auto& info) { return testing_support::CaseName(info.param.name); });

TEST_F(KurlosWorld, NodesLieOnTheHeadAndTaperFromRootToTip) {
    settings->randomSpace = 0.05f;
    KurlosAnimation& animation = MakeCluster(3, {Straight(0, 0.4f), Straight(0, 0.4f), Straight(0, 0.4f)});
    Frames(1);
    ASSERT_EQ(animation.Kurlos().size(), 3u);
    for (const auto& paths : animation.SwirlPaths()) {
        ASSERT_EQ(paths.size(), 3u);
        for (const auto& path : paths) {
            ASSERT_EQ(path.size(), 5u);
            for (const auto& node : path) EXPECT_NEAR(node.location.y, settings->headOffset, 1e-5f);
            EXPECT_FLOAT_EQ(path.front().scale.x, settings->startSize);
            EXPECT_FLOAT_EQ(path[2].scale.x, 0.75f);
            EXPECT_FLOAT_EQ(path.back().scale.x, settings->endSize);
            EXPECT_FLOAT_EQ(path.back().timeInSpline, 1.0f);
        }
    }
}

// A normal cluster's spread shrinks to nothing on its last step; at the root there is none.
TEST_F(KurlosWorld, RandomSpreadGrowsToTheTipAndVanishesOnTheLastStep) {
    settings->randomSpace = 0.05f;
    KurlosAnimation& animation = MakeCluster(5, {Straight(0, 0.4f, 0.05f, 0), Straight(0, 0.4f, 0.05f, 0)});
    Frames(1);
    bool spread = false;
    for (const auto& paths : animation.SwirlPaths()) {
        EXPECT_NEAR(paths[0].front().location.x, 0.0f, 1e-6f);
        EXPECT_LE(std::abs(paths[0].back().location.x), 0.05f + 1e-6f);
        spread = spread || std::abs(paths[0].back().location.x) > 1e-4f;
        for (const auto& node : paths[1]) EXPECT_NEAR(node.location.x, 0.0f, 1e-6f);
    }
    EXPECT_TRUE(spread);
}

TEST_F(KurlosWorld, WithoutAHeadBelowNodesKeepTheSplinePosition) {
    head->Destroy();
    Frames(1);
    KurlosAnimation& animation = MakeCluster(1, {Straight(0, 0.4f, 0.05f), Straight(0, 0.4f, 0.05f)});
    Frames(1);
    for (const auto& node : animation.SwirlPaths()[0][0]) EXPECT_NEAR(node.location.y, 0.05f, 1e-6f);
}

// The tangled start begins where the combed line begins.
TEST_F(KurlosWorld, StraighteningRunsFromTheTangledStartToTheCombedLine) {
    settings->tangledStartRandomSpaceMin = 0.01f;
    settings->tangledStartRandomSpaceMax = 0.03f;
    // Tangled starts carry no spacing of their own: each strand's start hangs from its own root.
    auto tangled = Straight(0.5f, 0.9f, 0.05f, 0.0f);
    tangled[1].position.x = 0.2f;
    KurlosAnimation& animation = MakeCluster(3, {Straight(0, 0.3f), Straight(0.1f, 0.6f)}, {tangled}, false);
    animation.StartTangled = true;
    Frames(2);
    ASSERT_EQ(animation.TangledPaths().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const auto& start = animation.TangledPaths()[i];
        const auto& combed = animation.SwirlPaths()[i][0];
        EXPECT_NEAR(glm::distance(start.front().location, combed.front().location), 0.0f, 1e-5f) << i;
        EXPECT_GT(glm::distance(start.back().location, combed.back().location), 0.1f) << i;
        const auto& strand = *animation.Kurlos()[i];
        ASSERT_EQ(strand.AnimationSteps().size(), 2u);
        EXPECT_EQ(strand.AnimationSteps()[1].back().location, combed.back().location);
        EXPECT_EQ(strand.Nodes().back().location, start.back().location);
    }
    EXPECT_EQ(animation.GetLastSpline(), animation.SwirlSteps().front()->GetSpline());
    EXPECT_NEAR(animation.Length(), 0.3f, 1e-3f);

    animation.SetForSwirl();
    EXPECT_EQ(animation.Kurlos()[0]->AnimationSteps().size(), 2u);
    EXPECT_NEAR(animation.Length(), 0.5f, 1e-3f);
}

struct CompletionCase {
    const char* name;
    bool messy;
    float threshold;
};

class ClusterCompletion : public KurlosWorld, public ::testing::WithParamInterface<CompletionCase> {};

// Brushing to just below the threshold leaves it open; reaching it completes the cluster, hides
// the guide, and the rest fills in by itself at autocompleteStrength per second.
TEST_P(ClusterCompletion, CompletesAtItsThresholdAndFinishesByItself) {
    const CompletionCase& c = GetParam();
    KurlosAnimation& animation = MakeCluster(2, {Straight(0, 0.3f), Straight(0.1f, 0.6f)}, {}, c.messy);
    Frames(1);
    animation.ShowTarget(true);
    animation.Interact(c.threshold - 0.01f);
    EXPECT_FALSE(animation.IsCompleted());
    animation.Interact(0.01f);
    EXPECT_TRUE(animation.IsCompleted());
    EXPECT_FALSE(animation.Target->Owner().ActiveSelf());
    // The autocomplete's first step comes at once, then one a frame.
    Frames(29);
    EXPECT_NEAR(animation.GetProgress(), std::min(1.0f, c.threshold + 30 * kurlos_test::kStep * 0.5f), 1e-3f);
    Frames(60);
    EXPECT_FLOAT_EQ(animation.GetProgress(), 1.0f);
    EXPECT_FALSE(animation.IsAutocompleting());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClusterCompletion,
                         ::testing::Values(CompletionCase{"normal", false, 0.8f},
                                           CompletionCase{"messy", true, 0.6f}),
                         [](const auto& info) { return testing_support::CaseName(info.param.name); });

// A cluster set up again starts over, and a running autocomplete does not finish it behind the
// player's back.
TEST_F(KurlosWorld, SettingUpAgainStopsTheAutocomplete) {
    KurlosAnimation& animation =
        MakeCluster(2, {Straight(0, 0.3f), Straight(0.1f, 0.6f)}, {{Straight(0, 0.2f, 0.05f, 0.0f)}});
    Frames(1);
    animation.Interact(0.9f);
    ASSERT_TRUE(animation.IsAutocompleting());
    animation.SetForSwirl();
    EXPECT_FALSE(animation.IsCompleted());
    EXPECT_FLOAT_EQ(animation.GetProgress(), 0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(animation.GetProgress(), 0.0f);

    animation.Interact(0.9f);
    ASSERT_TRUE(animation.IsAutocompleting());
    animation.SetForStraightening();
    // The roots stay where they are, so they start done; nothing else moves by itself.
    const float fresh = animation.GetProgress();
    EXPECT_FLOAT_EQ(fresh, 0.2f);
    Frames(10);
    EXPECT_FLOAT_EQ(animation.GetProgress(), fresh);
    EXPECT_FALSE(animation.IsCompleted());
}

// A phase may set up a cluster that has not run yet (its object still inactive, so it has no
// strands): once it runs, its strands get paths of their own rather than being read past the end
// of the empty ones built before they existed.
TEST_F(KurlosWorld, AClusterSetUpBeforeItRanGetsPathsForItsStrandsOnceItRuns) {
    KurlosAnimation& animation =
        MakeCluster(2, {Straight(0, 0.3f), Straight(0.1f, 0.6f)}, {}, false, true, false);
    animation.SetForSwirl();
    animation.Owner().SetActive(true);
    Frames(1);
    animation.SetForSwirl();
    ASSERT_EQ(animation.Kurlos().size(), 2u);
    for (const auto& strand : animation.Kurlos()) EXPECT_FALSE(strand->Nodes().empty());
    EXPECT_FLOAT_EQ(animation.GetProgress(), 0.0f);
}

TEST_F(KurlosWorld, TheSelectedGuidePulsesAndGoesBack) {
    KurlosAnimation& animation = MakeCluster(1, {Straight(0, 0.3f), Straight(0.1f, 0.6f)});
    Frames(2);
    ASSERT_NE(animation.Target, nullptr);
    ASSERT_EQ(animation.Target->Nodes().size(), 5u);
    EXPECT_NEAR(animation.Target->Nodes().front().location.y, settings->headOffset + 0.002f, 1e-5f);
    EXPECT_FALSE(animation.Target->Owner().ActiveSelf());
    const auto material = animation.Target->GetMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_NE(material, animation.Target->Material);

    animation.SetActiveTarget(true);
    EXPECT_TRUE(animation.Target->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(material->GetColor("_Color").a, 0.4f);
    EXPECT_EQ(glm::vec3(material->GetColor("_Color")), glm::vec3(1.0f, 0.5f, 0.25f));
    Frames(31);  // one half-cycle: faded in
    EXPECT_NEAR(material->GetColor("_Color").a, 1.0f, 0.02f);
    Frames(30);  // and back
    EXPECT_NEAR(material->GetColor("_Color").a, 0.4f, 0.02f);
    animation.SetActiveTarget(false);
    EXPECT_FALSE(animation.IsTargetPulsing());
    EXPECT_EQ(material->GetColor("_Color"), glm::vec4(1, 1, 1, 0.6f));
    EXPECT_EQ(animation.Target->Material->GetColor("_Color"), glm::vec4(1, 1, 1, 0.6f));
}

// The guide's material goes with the guide; the pulse that writes into it stops first and keeps
// nothing alive.
TEST_F(KurlosWorld, ThePulseEndsWithTheGuide) {
    KurlosAnimation& animation = MakeCluster(1, {Straight(0, 0.3f), Straight(0.1f, 0.6f)});
    Frames(1);
    animation.SetActiveTarget(true);
    std::weak_ptr<eng::Material> material = animation.Target->GetMaterial();
    ASSERT_TRUE(animation.IsTargetPulsing());
    animation.Target->Owner().Destroy();
    Frames(3);
    EXPECT_FALSE(animation.IsTargetPulsing());
    EXPECT_TRUE(material.expired());
    animation.SetActiveTarget(false);
    animation.ShowTarget(true);
}

// Content the rules forbid (one node, no nodes, a spline of one point, an up of zero) builds
// finite paths instead of dividing by zero.
TEST_F(KurlosWorld, DegenerateContentBuildsFinitePaths) {
    struct Case {
        int nodes;
        std::vector<eng::SplineNode> spline;
        size_t expectedNodes;
    };
    auto point = Straight(0, 0);
    auto noUp = Straight(0, 0.3f, 0.05f, 0.1f, glm::vec3(0.0f));
    for (const Case& c : {Case{1, Straight(0, 0.3f), 1}, Case{0, Straight(0, 0.3f), 0}, Case{5, point, 5},
                          Case{5, {point.front()}, 5}, Case{4, noUp, 4}}) {
        settings->nodesCount = c.nodes;
        eng::LogCapture log;
        KurlosAnimation& animation = MakeCluster(3, {c.spline, c.spline}, {{c.spline}});
        animation.StartTangled = true;
        Frames(2);
        animation.Interact(0.3f);
        Frames(1);
        for (const auto& strand : animation.Kurlos()) {
            ASSERT_EQ(strand->Nodes().size(), c.expectedNodes);
            for (const auto& node : strand->Nodes()) {
                EXPECT_TRUE(std::isfinite(node.location.x) && std::isfinite(node.location.y) &&
                            std::isfinite(node.location.z));
                EXPECT_TRUE(std::isfinite(node.scale.x));
            }
        }
        EXPECT_TRUE(std::isfinite(animation.GetProgress()));
        EXPECT_TRUE(std::isfinite(animation.Length()));
        animation.Owner().Destroy();
        Frames(1);
    }
}

}  // namespace
