// One strand: nodes following their own progress, smoothing, the range test, brushing and the
// per-frame rebuild.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "game/character/kurlos/kurlo.h"
#include "tests/game/character/kurlos_fixture.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/case_name.h"

namespace {

using kurlos::Kurlo;
using kurlos::KurloPath;

// `count` nodes along x, 10 cm apart, at height y, facing up.
KurloPath Row(int count, float y, glm::vec3 up = {0, 1, 0}) {
    KurloPath path;
    for (int i = 0; i < count; ++i) {
        eng::CurveSample s;
        // Row(4, y) puts its nodes at x = 0, 0.1, 0.2 and 0.3; the radii in the tests below are
        // chosen against this spacing.
        s.location = {0.1f * static_cast<float>(i), y, 0.0f};
        s.tangent = {1, 0, 0};
        s.up = up;
        // Comes after the tangent and up are set, so the rotation matches both.
        s.RefreshRotation();
        path.push_back(s);
    }
    return path;
}

class StrandWorld : public kurlos_test::KurlosWorld {
protected:
    Kurlo& MakeStrand() { return world.CreateObject("Strand").AddComponent<Kurlo>(); }
};

// One progress value given to every node, and the height it must lead to. With three steps,
// progress is stretched over two gaps: 0.75 * 2 = 1.5, which is step 1 plus half of the way to
// step 2, so 1 + 0.5 * 3 = 2.5. At 1.0 there is no next step to blend with, and the node sits on
// the last one.
struct NodeCase {
    const char* name;
    float progress;
    float expectedY;
};

class StrandNodes : public StrandWorld, public ::testing::WithParamInterface<NodeCase> {};

// Three steps at heights 0, 1 and 4: progress 0.5 is step 1 exactly, 0.75 halfway from 1 to 4.
TEST_P(StrandNodes, FollowTheirProgressThroughTheSteps) {
    Kurlo& strand = MakeStrand();
    strand.SetUp({Row(3, 0.0f), Row(3, 1.0f), Row(3, 4.0f)});
    // Written straight into the progress list rather than brushed, so UpdateNodes is called by
    // hand.
    strand.EditNodeProgress().assign(3, GetParam().progress);
    strand.UpdateNodes();
    for (const auto& node : strand.Nodes()) EXPECT_FLOAT_EQ(node.location.y, GetParam().expectedY);
}

INSTANTIATE_TEST_SUITE_P(Steps, StrandNodes,
                         ::testing::Values(NodeCase{"start", 0.0f, 0.0f}, NodeCase{"a quarter", 0.25f, 0.5f},
                                           NodeCase{"half is the middle step", 0.5f, 1.0f},
                                           NodeCase{"three quarters", 0.75f, 2.5f},
                                           NodeCase{"done is the last step", 1.0f, 4.0f}),
                         [](const auto& info) { return testing_support::CaseName(info.param.name); });

// The window counts neighbours on each side, and the mean includes the node itself but only nodes
// that exist. With window 2 and {0, 1, 0, 0, 0}, node 0 averages three values (1/3), node 2 all
// five (0.2) and node 3 four (0.25). Means come from the values before smoothing: with {1, 0, 0,
// 0} and window 1, node 2 stays 0 although node 1 rises to 1/3.
struct SmoothingCase {
    const char* name;
    int window;
    std::vector<float> before;
    std::vector<float> after;
};

class StrandSmoothing : public StrandWorld, public ::testing::WithParamInterface<SmoothingCase> {};

TEST_P(StrandSmoothing, RaisesNodesToTheirNeighboursMeanAndNeverLowersThem) {
    const SmoothingCase& c = GetParam();
    Kurlo& strand = MakeStrand();
    // Both steps get as many nodes as the case has values, so the list assigned below keeps one
    // progress per node.
    strand.SetUp(
        {Row(static_cast<int>(c.before.size()), 0.0f), Row(static_cast<int>(c.before.size()), 1.0f)});
    strand.EditNodeProgress() = c.before;
    strand.SmoothProgress(c.window);
    // Stops the test on a size mismatch, because the loop indexes the strand's list by the
    // expected one.
    ASSERT_EQ(strand.NodeProgress().size(), c.after.size());
    for (size_t i = 0; i < c.after.size(); ++i) EXPECT_NEAR(strand.NodeProgress()[i], c.after[i], 1e-5f) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, StrandSmoothing,
    ::testing::Values(SmoothingCase{"no window", 0, {0, 1, 0}, {0, 1, 0}},
                      SmoothingCase{"one each side at the root", 1, {1, 0, 0, 0}, {1, 1.0f / 3, 0, 0}},
                      SmoothingCase{"two each side", 2, {0, 1, 0, 0, 0}, {1.0f / 3, 1, 0.2f, 0.25f, 0}},
                      SmoothingCase{"a peak stays", 1, {0.2f, 0.9f, 0.2f}, {0.55f, 0.9f, 0.55f}},
                      SmoothingCase{"wider than the strand", 9, {0, 0, 0.9f}, {0.3f, 0.3f, 0.9f}}),
    [](const auto& info) { return testing_support::CaseName(info.param.name); });

TEST_F(StrandWorld, BrushingOneNodeSpreadsToItsNeighboursOverRebuilds) {
    toolSettings->smoothing = 1;
    Kurlo& strand = MakeStrand();
    strand.SetUp({Row(5, 0.0f), Row(5, 1.0f)});
    // The radius is half the node spacing, so only node 2 at x = 0.2 is touched.
    strand.Interact(glm::vec3(0.2f, 0.0f, 0.0f), 0.05f, 0.9f);
    EXPECT_EQ(strand.NodeProgress(), (std::vector<float>{0, 0, 0.9f, 0, 0}));
    Frames(1);
    // The node update came first, so only the brushed node has moved yet.
    EXPECT_FLOAT_EQ(strand.Nodes()[2].location.y, 0.9f);
    EXPECT_FLOAT_EQ(strand.Nodes()[1].location.y, 0.0f);
    // The smoothing after the node update gives (0 + 0 + 0.9) / 3 = 0.3 on both sides, while the
    // brushed node keeps its higher value.
    EXPECT_NEAR(strand.NodeProgress()[1], 0.3f, 1e-6f);
    EXPECT_NEAR(strand.NodeProgress()[3], 0.3f, 1e-6f);
    // Smoothing changes progress without asking for another rebuild, so the spread does not run on
    // by itself frame after frame.
    EXPECT_FALSE(strand.NeedsUpdate());
}

TEST_F(StrandWorld, NodesThatNeverMoveStartDone) {
    Kurlo& strand = MakeStrand();
    KurloPath moved = Row(3, 0.0f);
    // The middle node leaves and comes back, so its first and last steps are equal; comparing only
    // those two would wrongly count it as done.
    moved[1].location.y = 1.0f;
    strand.SetUp({Row(3, 0.0f), moved, Row(3, 0.0f)});
    EXPECT_EQ(strand.NodeProgress(), (std::vector<float>{1, 0, 1}));
    strand.Interact(0.5f);
    // 0.5 + 0.7 passes 1 and is clamped, and the nodes that started done stay at 1.
    strand.Interact(0.7f);
    EXPECT_EQ(strand.NodeProgress(), (std::vector<float>{1, 1, 1}));
    EXPECT_FLOAT_EQ(strand.GetProgress(), 1.0f);
    strand.UpdateNodes();
    EXPECT_FLOAT_EQ(strand.Nodes()[0].location.y, 0.0f);
}

// A brush point, a radius and whether the node at the origin is reached. The part of the offset
// along the node's up is dropped before measuring, so {0.09, 1, 0} is 0.09 away and inside 0.1.
// The edge itself is outside: 0.1 against a radius of 0.1 misses.
struct RangeCase {
    const char* name;
    glm::vec3 point;
    float radius;
    bool inRange;
};

class StrandRange : public StrandWorld, public ::testing::WithParamInterface<RangeCase> {};

// One node at the origin facing up.
TEST_P(StrandRange, IgnoresTheHeightAlongTheNodesUp) {
    Kurlo& strand = MakeStrand();
    // The second step lifts the node, because a node that never moves would start at progress 1
    // and hide the effect of the brush.
    strand.SetUp({Row(1, 0.0f), Row(1, 1.0f)});
    const RangeCase& c = GetParam();
    EXPECT_EQ(strand.IsInRange(c.point, c.radius), c.inRange);
    // Brushing must agree with IsInRange: a node out of range keeps progress 0.
    strand.Interact(c.point, c.radius, 0.5f);
    EXPECT_FLOAT_EQ(strand.NodeProgress()[0], c.inRange ? 0.5f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Points, StrandRange,
                         ::testing::Values(RangeCase{"on the node", {0, 0, 0}, 0.1f, true},
                                           RangeCase{"one unit above", {0, 1, 0}, 0.1f, true},
                                           RangeCase{"below", {0, -3, 0}, 0.1f, true},
                                           RangeCase{"just inside sideways", {0.09f, 1, 0}, 0.1f, true},
                                           RangeCase{"a tenth sideways is out", {0.1f, 1, 0}, 0.1f, false},
                                           RangeCase{"a tenth along z is out", {0, 1, -0.1f}, 0.1f, false}),
                         [](const auto& info) { return testing_support::CaseName(info.param.name); });

// The up direction is the node's own, carried by the strand's object.
TEST_F(StrandWorld, RangeFollowsTheStrandsPlacement) {
    Kurlo& strand = MakeStrand();
    strand.Owner().SetPosition({2, 0, 0});
    strand.Owner().SetLocalEulerAngles({90, 0, 0});  // the node's up is now world +z
    strand.SetUp({Row(1, 0.0f), Row(1, 1.0f)});
    // The offset from the node is {0, 0, 1}, wholly along its turned up, so nothing is left
    // sideways.
    EXPECT_TRUE(strand.IsInRange({2, 0, 1}, 0.1f));
    // World up is now a sideways direction for this node, which puts the point a full unit away.
    EXPECT_FALSE(strand.IsInRange({2, 1, 0}, 0.1f));
    // Fails if the strand's position is ignored: the point is 2 units off along x.
    EXPECT_FALSE(strand.IsInRange({0, 0, 1}, 0.1f));
}

TEST_F(StrandWorld, LocalBrushingMovesOnlyNodesInRangeAndClamps) {
    Kurlo& strand = MakeStrand();
    strand.SetUp({Row(4, 0.0f), Row(4, 1.0f)});
    // Nodes 0 and 1 are each 0.05 from x = 0.05 and node 2 is 0.15 away, so a radius of 0.06 takes
    // the first two. The height of 0.5 does not count.
    strand.Interact(glm::vec3(0.05f, 0.5f, 0.0f), 0.06f, 0.7f);
    strand.Interact(glm::vec3(0.05f, 0.5f, 0.0f), 0.06f, 0.7f);
    // Two strokes add up to 1.4, clamped to 1.
    EXPECT_EQ(strand.NodeProgress(), (std::vector<float>{1, 1, 0, 0}));
    // Without a point the amount goes to the whole strand, and a negative one takes progress back,
    // down to 0 at the lowest.
    strand.Interact(-2.0f);
    EXPECT_EQ(strand.NodeProgress(), (std::vector<float>{0, 0, 0, 0}));
    strand.Interact(0.25f);
    EXPECT_FLOAT_EQ(strand.GetProgress(), 0.25f);
}

// Rebuilds happen on frames after a change only, into the same mesh, with no allocation.
TEST_F(StrandWorld, RebuildsOnlyAfterAChangeAndAllocatesNothingOnceWarm) {
    Kurlo& strand = MakeStrand();
    strand.SetUp({Row(12, 0.0f), Row(12, 1.0f), Row(12, 2.0f)});
    Frames(2);
    ASSERT_NE(strand.Segment(), nullptr);
    // Holding the mesh keeps it alive, so the later pointer comparison cannot be fooled by a new
    // mesh at a reused address.
    const std::shared_ptr<eng::Mesh> mesh = strand.Segment()->GetMesh();
    ASSERT_NE(mesh, nullptr);
    const size_t vertices = mesh->Vertices().size();
    EXPECT_GT(vertices, 0u);
    EXPECT_EQ(strand.Generated()->ChildCount(), 1u);

    const glm::vec3 before = mesh->Vertices()[0].position;
    Frames(3);
    EXPECT_EQ(mesh->Vertices()[0].position, before);  // nothing changed, nothing rebuilt

    // One change and rebuild before counting lets the buffers reach their working size.
    strand.Interact(0.3f);
    strand.Rebuild();  // warm
    testing_support::AllocationCount allocations;
    strand.Interact(0.3f);
    // Called directly instead of through a frame, so the count covers this strand's work and not
    // the rest of the world's.
    strand.Rebuild();
    EXPECT_EQ(allocations.Since(), 0);
    EXPECT_EQ(strand.Segment()->GetMesh(), mesh);
    EXPECT_EQ(mesh->Vertices().size(), vertices);
    // Progress has gone from 0 to 0.6 since this position was taken, so the reused mesh must hold
    // new vertices.
    EXPECT_NE(mesh->Vertices()[0].position, before);
}

// Strands content cannot animate (no steps, one step, no nodes, nodes without an up) neither
// divide by zero nor read past their steps.
TEST_F(StrandWorld, DegenerateStrandsStayFinite) {
    Kurlo& none = MakeStrand();
    none.SetUp({});
    none.Interact(0.5f);
    none.Rebuild();
    EXPECT_TRUE(none.Nodes().empty());
    // With no nodes to average, the strand reports itself finished.
    EXPECT_FLOAT_EQ(none.GetProgress(), 1.0f);

    Kurlo& single = MakeStrand();
    single.SetUp({Row(3, 2.0f)});
    // A progress between 0 and 1 with no second step to blend towards: the nodes must stay on the
    // only step.
    single.EditNodeProgress().assign(3, 0.6f);
    single.Rebuild();
    ASSERT_EQ(single.Nodes().size(), 3u);
    EXPECT_FLOAT_EQ(single.Nodes()[1].location.y, 2.0f);

    Kurlo& flat = MakeStrand();
    // With an up of zero there is no direction to drop, so the range test uses the full distance:
    // 0.05 above is inside 0.1, while one unit above, which a node facing up would accept, is out.
    flat.SetUp({Row(2, 0.0f, glm::vec3(0.0f)), Row(2, 1.0f, glm::vec3(0.0f))});
    EXPECT_TRUE(flat.IsInRange({0.0f, 0.05f, 0.0f}, 0.1f));
    EXPECT_FALSE(flat.IsInRange({0.0f, 1.0f, 0.0f}, 0.1f));
    flat.EditNodeProgress().assign(2, 0.5f);
    flat.Rebuild();
    for (const auto& node : flat.Nodes()) EXPECT_TRUE(std::isfinite(node.location.y));
}

}  // namespace
