// The kurlo brush: nodes advance by the brush's travel over the length of each cluster's goal,
// only those in reach when brushing locally, every node of a touched cluster otherwise; two
// clusters under the brush advance in the same frame, each by its own length; the camera position
// is done one second after its last cluster, once, and not at all when the tool is switched off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tools/kurlos/kurlos_straightening_tool.h"
#include "game/tools/kurlos/kurlos_tool.h"
#include "tests/game/character/kurlos_fixture.h"
#include "tests/support/case_name.h"

namespace {

using kurlos::KurlosAnimation;
using kurlos::KurlosCluster;
using kurlos_test::Straight;

class KurlosBrush : public kurlos_test::KurlosWorld {
protected:
    void SetUp() override {
        KurlosWorld::SetUp();
        toolSettings->radius = 0.03f;
        toolSettings->strength = 1.0f;
    }

    // A one-strand cluster on the head whose goal runs `length` along +z from the origin.
    KurlosCluster& Cluster(float length, bool withGuide = true) {
        KurlosAnimation& animation =
            MakeCluster(1, {Straight(0.0f, length), Straight(0.01f, length + 0.01f)}, {}, false, withGuide);
        return animation.Owner().AddComponent<KurlosCluster>();
    }

    kurlos::KurlosTool& Tool(const std::vector<KurlosCluster*>& clusters) {
        eng::SceneObject& holder = world.CreateObject("KurlosTool");
        auto& tool = holder.AddComponent<kurlos::KurlosTool>();
        kurlos::KurlosClusterList list;
        for (KurlosCluster* cluster : clusters) list.emplace_back(cluster);
        tool.SetKurlos(list);
        Frames(2);  // the clusters lay their strands on their first frame
        log.clear();
        subscriptions.emplace_back(tool.OnComplete, [this] { log.push_back("complete"); });
        subscriptions.emplace_back(tool.OnClusterComplete, [this] { log.push_back("cluster"); });
        subscriptions.emplace_back(tool.OnInteractionWithHairStart, [this] { log.push_back("start"); });
        subscriptions.emplace_back(tool.OnInteractionWithHairStop, [this] { log.push_back("stop"); });
        return tool;
    }

    static glm::vec3 OnHead(float z) { return {0.0f, 0.01f, z}; }

    // Brushes back and forth over the clusters, a frame at a time; the frame of each "complete"
    // goes into `completedAt`.
    void Scrub(kurlos::KurlosBrushTool& tool, int frames, int& frame, std::vector<int>& completedAt) {
        for (int i = 0; i < frames; ++i, ++frame) {
            const size_t before = log.size();
            tool.BrushAt(OnHead((frame % 2) * 0.02f));
            world.Tick(kurlos_test::kStep);
            for (size_t k = before; k < log.size(); ++k)
                if (log[k] == "complete") completedAt.push_back(frame);
        }
    }

    std::vector<std::string> log;
    std::vector<eng::Subscription> subscriptions;
};

struct BrushCase {
    const char* name;
    bool localInteraction;
    // Node progress of each cluster's strand after the brush went from z = 0 to z = 0.02: the short
    // goal (0.1) takes twice the advance of the long one (0.2).
    std::vector<float> shortCluster;
    std::vector<float> longCluster;
};

class KurlosBrushFrames : public KurlosBrush, public ::testing::WithParamInterface<BrushCase> {};

TEST_P(KurlosBrushFrames, TwoClustersAdvanceByTravelOverTheirOwnLength) {
    const BrushCase& c = GetParam();
    toolSettings->localInteraction = c.localInteraction;
    KurlosCluster& shortOne = Cluster(0.1f);
    KurlosCluster& longOne = Cluster(0.2f);
    kurlos::KurlosTool& tool = Tool({&shortOne, &longOne});

    tool.BeginStroke(OnHead(0.0f));
    tool.BrushAt(OnHead(0.0f));  // no travel yet
    tool.BrushAt(OnHead(0.02f));
    auto progress = [](KurlosCluster& cluster) {
        return cluster.GetAnimation()->Kurlos()[0]->NodeProgress();
    };
    const std::vector<float> shortProgress = progress(shortOne);
    const std::vector<float> longProgress = progress(longOne);
    ASSERT_EQ(shortProgress.size(), c.shortCluster.size());
    ASSERT_EQ(longProgress.size(), c.longCluster.size());
    for (size_t i = 0; i < shortProgress.size(); ++i)
        EXPECT_NEAR(shortProgress[i], c.shortCluster[i], 1e-4f) << i;
    for (size_t i = 0; i < longProgress.size(); ++i)
        EXPECT_NEAR(longProgress[i], c.longCluster[i], 1e-4f) << i;
    EXPECT_TRUE(tool.IsBrushing());

    // Off the strands the brush stops, and its travel there counts for nothing.
    tool.BrushAt(OnHead(0.5f));
    EXPECT_FALSE(tool.IsBrushing());
    EXPECT_EQ(progress(shortOne), shortProgress);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "stop"}));
}

INSTANTIATE_TEST_SUITE_P(
    Interaction, KurlosBrushFrames,
    ::testing::Values(
        // Nodes at z = 0, 0.025, 0.05, ... : only those nearer the brush than the radius move.
        BrushCase{"local", true, {0.2f, 0.2f, 0.0f, 0.0f, 0.0f}, {0.1f, 0.0f, 0.0f, 0.0f, 0.0f}},
        BrushCase{"global", false, {0.2f, 0.2f, 0.2f, 0.2f, 0.2f}, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}}),
    [](const ::testing::TestParamInfo<BrushCase>& info) {
        return testing_support::CaseName(info.param.name);
    });

TEST_F(KurlosBrush, ThePositionCompletesOnceASecondAfterItsLastCluster) {
    toolSettings->localInteraction = false;
    toolSettings->strength = 1.25f;  // 0.25 a frame on the short goal, 0.125 on the long one
    KurlosCluster& shortOne = Cluster(0.1f);
    KurlosCluster& longOne = Cluster(0.2f);
    kurlos::KurlosTool& tool = Tool({&shortOne, &longOne});
    tool.BeginStroke(OnHead(0.0f));

    int frame = 1;
    std::vector<int> completedAt;
    Scrub(tool, 7, frame, completedAt);
    // Past the threshold (0.8) after 4 and 7 frames of brushing.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "cluster", "cluster"}));
    EXPECT_EQ(tool.LastCompletedCluster(), &longOne);
    EXPECT_EQ(tool.CompletePercent(), 1.0f);
    EXPECT_TRUE(completedAt.empty());
    // The brush goes on over finished strands only: brushing stops, and the second goes by.
    Scrub(tool, 90, frame, completedAt);
    ASSERT_EQ(completedAt.size(), 1u);
    EXPECT_NEAR(completedAt[0], 7 + 60, 1) << "one second after the frame the last one finished";
    EXPECT_EQ(log, (std::vector<std::string>{"start", "cluster", "cluster", "stop", "complete"}));
}

TEST_F(KurlosBrush, SwitchedOffDuringTheLastSecondItNeverCompletes) {
    toolSettings->localInteraction = false;
    toolSettings->strength = 5.0f;
    KurlosCluster& cluster = Cluster(0.1f);
    kurlos::KurlosTool& tool = Tool({&cluster});
    tool.BeginStroke(OnHead(0.0f));
    tool.BrushAt(OnHead(0.02f));
    ASSERT_TRUE(cluster.GetAnimation()->IsCompleted());
    ASSERT_TRUE(tool.IsCompletionPending());
    Frames(30);
    tool.SetEnabled(false);  // the phase was reset
    EXPECT_FALSE(tool.IsCompletionPending());
    Frames(90);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "cluster", "stop"}));
}

// Both kurlo tools brush alike, each with its own values; a cluster with no guide line brushes
// and finishes like any other.
TEST_F(KurlosBrush, TheStraighteningToolBrushesWithItsOwnValues) {
    auto combing = std::make_shared<kurlos::KurlosStraighteningToolSettings>();
    combing->radius = 0.03f;
    combing->strength = 0.5f;
    combing->localInteraction = false;
    db.SetSettingsInstance(kurlos::KurlosStraighteningToolSettings::StaticType(), combing);
    toolSettings->strength = 100.0f;  // the drawing tool's, not read here
    KurlosCluster& cluster = Cluster(0.1f, false);
    auto& tool = world.CreateObject("Comb").AddComponent<kurlos::KurlosStraighteningTool>();
    tool.SetKurlos({eng::Ref<KurlosCluster>(&cluster)});
    Frames(2);
    tool.BeginStroke(OnHead(0.0f));
    tool.BrushAt(OnHead(0.02f));
    EXPECT_NEAR(cluster.GetAnimation()->GetProgress(), 0.1f, 1e-4f);
    int completions = 0;
    eng::Subscription done(tool.OnComplete, [&] { ++completions; });
    for (int i = 0; i < 20; ++i) tool.BrushAt(OnHead((i % 2) * 0.02f));
    EXPECT_TRUE(cluster.GetAnimation()->IsCompleted());
    Frames(61);
    EXPECT_EQ(completions, 1);
}

}  // namespace

namespace {

// A tangled cluster is combed to the line its swirl starts from; the drawing then starts it over
// from that line and measures the brush against the swirl's own, longer goal.
TEST_F(KurlosBrush, CombedThenCurledFromTheCombedLine) {
    toolSettings->localInteraction = false;
    auto combing = std::make_shared<kurlos::KurlosStraighteningToolSettings>();
    combing->radius = 0.03f;
    combing->strength = 1.0f;
    combing->localInteraction = false;
    db.SetSettingsInstance(kurlos::KurlosStraighteningToolSettings::StaticType(), combing);
    settings->tangledStartRandomSpaceMin = settings->tangledStartRandomSpaceMax = 0.01f;
    auto tangled = Straight(0.0f, 0.1f, 0.05f, 0.0f);
    tangled[1].position.x = 0.05f;
    // Combed line 0.1 long; the swirl's goal 0.2.
    KurlosAnimation& animation = MakeCluster(1, {Straight(0.0f, 0.1f), Straight(0.0f, 0.2f)}, {tangled});
    animation.StartTangled = true;
    auto& cluster = animation.Owner().AddComponent<KurlosCluster>();
    auto& comb = world.CreateObject("Comb").AddComponent<kurlos::KurlosStraighteningTool>();
    comb.SetKurlos({eng::Ref<KurlosCluster>(&cluster)});
    Frames(2);
    ASSERT_NEAR(animation.Length(), 0.1f, 1e-3f);
    // The root node never moves, so one node of five is done from the start.
    comb.BeginStroke(OnHead(0.0f));
    comb.BrushAt(OnHead(0.02f));
    EXPECT_NEAR(animation.GetProgress(), 0.2f + 0.8f * 0.2f, 1e-4f);
    for (int i = 0; i < 10 && !animation.IsCompleted(); ++i) comb.BrushAt(OnHead((i % 2) * 0.02f));
    ASSERT_TRUE(animation.IsCompleted());
    Frames(60);  // it finishes combing by itself
    const auto& strand = *animation.Kurlos()[0];
    const auto& combed = animation.SwirlPaths()[0][0];
    for (size_t k = 0; k < combed.size(); ++k)
        EXPECT_NEAR(glm::distance(strand.Nodes()[k].location, combed[k].location), 0.0f, 1e-4f) << k;

    // What the drawing does on entering, then its own brush.
    comb.SetEnabled(false);
    animation.SetForSwirl();
    EXPECT_FALSE(animation.IsCompleted());
    EXPECT_NEAR(animation.GetProgress(), 0.2f, 1e-4f);
    EXPECT_NEAR(glm::distance(strand.Nodes().back().location, combed.back().location), 0.0f, 1e-4f)
        << "the curl starts from the combed line";
    kurlos::KurlosTool& curl = Tool({&cluster});
    curl.BeginStroke(OnHead(0.0f));
    curl.BrushAt(OnHead(0.02f));
    EXPECT_NEAR(animation.GetProgress(), 0.2f + 0.8f * 0.1f, 1e-4f) << "measured against the swirl's goal";
}

}  // namespace
