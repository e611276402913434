// Splines: arc length, even sampling, the values blended along a piece, loading from data, and
// the shapes of content that must not break sampling.

#include "engine/curves/spline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

namespace eng {
namespace {

// Builds small splines from hand-placed nodes and compares lengths, samples and blended values
// with figures that can be worked out on paper. A node's direction is a handle given as a point in
// space, not an offset, and the handle arriving at a node is that point mirrored through the
// node's position. Tests that need only a line or an arc go through the fixture's builder. The two
// parameterised suites make their own world for each table row, set the nodes on a fresh component
// and then sample it, by time along the pieces or by distance along the arc.
SplineNode Node(glm::vec3 position, glm::vec3 direction) {
    SplineNode node;
    node.position = position;
    node.direction = direction;
    return node;
}

// A zero quaternion is finite yet turns nothing, so the rotation must also have unit length within
// 1e-4. Scale, roll, spacing and the piece index are not looked at here.
bool Finite(const CurveSample& s) {
    const auto ok = [](float v) { return std::isfinite(v); };
    return ok(s.location.x) && ok(s.location.y) && ok(s.location.z) && ok(s.tangent.x) && ok(s.tangent.y) &&
           ok(s.tangent.z) && ok(s.up.x) && ok(s.up.y) && ok(s.up.z) && ok(s.rotation.w) &&
           ok(s.rotation.x) && ok(s.rotation.y) && ok(s.rotation.z) && ok(s.distanceInCurve) &&
           ok(s.timeInCurve) && ok(s.timeInSpline) && std::abs(glm::length(s.rotation) - 1.0f) < 1e-4f;
}

class SplineTest : public ::testing::Test {
protected:
    // The component belongs to an object in the fixture's world, so the reference holds only as
    // long as that world. Nodes go in through SetNodes before the caller samples anything.
    Spline& Make(std::vector<SplineNode> nodes) {
        auto& spline = world.CreateObject("Step").AddComponent<Spline>();
        spline.SetNodes(std::move(nodes));
        return spline;
    }
    World world;
};

// Handles bunched near the first node make the bezier parameter run unevenly along the line; the
// arc-length table must still give equal steps.
TEST_F(SplineTest, AStraightSplineIsAsLongAsItsLineAndSamplesEvenly) {
    // Along z the first piece has control points 0, 0.2, 3.5 and 4, the 3.5 being 4.5 mirrored
    // through 4. A quarter of the way through its parameter the point is only at about 0.64, where
    // even motion would put it at 1.
    const Spline& spline =
        Make({Node({0, 0, 0}, {0, 0, 0.2f}), Node({0, 0, 4}, {0, 0, 4.5f}), Node({0, 0, 10}, {0, 0, 10.1f})});
    EXPECT_NEAR(spline.Length(), 10.0f, 1e-4f);

    std::vector<CurveSample> samples;
    // Both ends are included, so 11 samples leave 10 gaps over a length of 10 and sample k belongs
    // at z = k.
    spline.SampleEvenly(11, samples);
    ASSERT_EQ(samples.size(), 11u);
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(samples[k].location.z, static_cast<float>(k), 2e-3f);
        EXPECT_NEAR(samples[k].location.x, 0.0f, 1e-6f);
        EXPECT_NEAR(glm::distance(samples[k].tangent, glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
        // Sample 4 falls on the joint, and the piece that ends there is expected to own it, not
        // the one that starts there.
        EXPECT_EQ(samples[k].curve, k <= 4 ? 0 : 1) << "the first piece ends at 4";
    }
    // Sample 5 is at z = 5, one unit past the node at 4. Its whole-spline time is the piece's
    // index, 1, plus the time within the piece.
    EXPECT_NEAR(samples[5].distanceInCurve, 1.0f, 2e-3f) << "distances count from the piece's start";
    EXPECT_NEAR(samples[5].timeInSpline, 1.0f + samples[5].timeInCurve, 1e-6f);
    EXPECT_NEAR(spline.GetSampleAtDistance(-3).location.z, 0.0f, 1e-6f) << "clamped";
    EXPECT_NEAR(spline.GetSampleAtDistance(30).location.z, 10.0f, 1e-6f) << "clamped";
}

TEST_F(SplineTest, ACurvedSplineMeasuresItsArc) {
    // A quarter circle of radius 1 drawn with the usual handle length; its bezier is known to be
    // within 0.03% of the circle.
    const float k = 0.5523f;
    // The second node's direction points onward, past the end of the arc. Mirrored through (0, 0,
    // 1) it becomes (k, 0, 1), the arriving handle a quarter circle needs; writing (k, 0, 1) here
    // would bend the curve the wrong way.
    const Spline& spline = Make({Node({1, 0, 0}, {1, 0, k}), Node({0, 0, 1}, {-k, 0, 1})});
    EXPECT_NEAR(spline.Length(), 3.14159265f / 2.0f, 1e-3f);
    for (float d : {0.25f, 0.5f, 1.0f, 1.5f}) {
        SCOPED_TRACE(d);
        const CurveSample s = spline.GetSampleAtDistance(d);
        // The arc starts on +x and turns towards +z, so this angle grows from 0 along with the
        // distance. The largest distance, 1.5, stays short of the end at about 1.571.
        const float angle = std::atan2(s.location.z, s.location.x);
        EXPECT_NEAR(angle, d, 3e-3f) << "an arc of radius 1: distance is angle";
    }
}

// Up, scale, roll and spacing follow the piece's parameter from one node's values to the next.
struct BlendCase {
    std::string words;
    // Whole-spline time; with a single piece, 0 to 1 covers it and larger values stay at its end.
    float t;
    glm::vec3 up;
    glm::vec2 scale;
    // In degrees, turned about the path after the up direction has been set.
    float roll;
    float spacing;
};

class SplineBlends : public ::testing::TestWithParam<BlendCase> {};

TEST_P(SplineBlends, NodeValuesAreBlendedAlongThePiece) {
    const BlendCase& c = GetParam();
    World world;
    auto& spline = world.CreateObject("Step").AddComponent<Spline>();
    // These handles put the control points at z = 0, 1, 2 and 3, evenly spaced, so z is exactly 3t
    // and time and distance keep in step.
    SplineNode from = Node({0, 0, 0}, {0, 0, 1});
    SplineNode to = Node({0, 0, 3}, {0, 0, 4});
    from.up = {0, 1, 0};
    to.up = {1, 0, 0};
    from.scale = {1, 1};
    // The two components end at different values, so swapped or shared components would show.
    to.scale = {3, 5};
    from.roll = 0;
    to.roll = 90;
    from.spacing = 2;
    to.spacing = 4;
    spline.SetNodes({from, to});

    const CurveSample s = spline.GetSample(c.t);
    EXPECT_NEAR(glm::distance(s.up, c.up), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(s.scale, c.scale), 0.0f, 1e-5f);
    EXPECT_NEAR(s.roll, c.roll, 1e-4f);
    EXPECT_NEAR(s.spacing, c.spacing, 1e-5f);
    // The row with t = 7 must stop at z = 3, hence the min.
    EXPECT_NEAR(s.location.z, 3.0f * std::min(c.t, 1.0f), 1e-5f)
        << "handles a third along: the parameter is uniform";
    EXPECT_NEAR(s.distanceInCurve, 3.0f * std::min(c.t, 1.0f), 1e-4f);
    // The rotation stands +Z on the path and +Y on the up direction, then rolls.
    EXPECT_NEAR(glm::distance(s.rotation * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
    // The roll is applied first, in the unrolled frame, whose axes are up x forward, up and
    // forward; in that order they form a proper rotation, which quat_cast needs. In the end row up
    // is +X and the roll is 90 degrees: +Y rolls to -X, and the frame carries that back to +Y.
    const glm::vec3 rolledUp = glm::angleAxis(glm::radians(c.roll), glm::vec3(0, 0, 1)) * glm::vec3(0, 1, 0);
    const glm::quat unrolled =
        glm::quat_cast(glm::mat3(glm::cross(c.up, glm::vec3(0, 0, 1)), c.up, glm::vec3(0, 0, 1)));
    EXPECT_NEAR(glm::distance(s.rotation * glm::vec3(0, 1, 0), unrolled * rolledUp), 0.0f, 1e-4f);
}

// At t = 0.25 the scale is 1 + 0.25 * 2 = 1.5 by 1 + 0.25 * 4 = 2. Up is blended in a straight
// line and then normalised, which leans it about 18.4 degrees from +Y; turning by equal angles
// would give 22.5.
INSTANTIATE_TEST_SUITE_P(
    Table, SplineBlends,
    ::testing::Values(
        BlendCase{"start", 0.0f, {0, 1, 0}, {1, 1}, 0, 2},
        BlendCase{
            "a quarter along", 0.25f, glm::normalize(glm::vec3(0.25f, 0.75f, 0)), {1.5f, 2.0f}, 22.5f, 2.5f},
        BlendCase{"half way", 0.5f, glm::normalize(glm::vec3(1, 1, 0)), {2, 3}, 45, 3},
        BlendCase{"end", 1.0f, {1, 0, 0}, {3, 5}, 90, 4},
        BlendCase{"past the end", 7.0f, {1, 0, 0}, {3, 5}, 90, 4}),
    [](const auto& info) { return testing_support::CaseName(info.param.words); });

TEST_F(SplineTest, WholeSplineTimePicksThePiece) {
    const Spline& spline =
        Make({Node({0, 0, 0}, {0, 0, 1}), Node({0, 0, 3}, {0, 0, 4}), Node({0, 0, 6}, {0, 0, 7})});
    // The whole part of 1.5 picks piece 1 and the fraction is its parameter: z = 3 + 0.5 * 3 =
    // 4.5.
    const CurveSample s = spline.GetSample(1.5f);
    EXPECT_EQ(s.curve, 1);
    EXPECT_NEAR(s.timeInCurve, 0.5f, 1e-6f);
    EXPECT_NEAR(s.timeInSpline, 1.5f, 1e-6f);
    EXPECT_NEAR(s.location.z, 4.5f, 1e-5f);
    EXPECT_EQ(spline.Curve(s.curve).From().position, glm::vec3(0, 0, 3));
}

// Step holders may sit inactive in a template; their splines are sampled all the same.
TEST(SplineData, NodesAreReadFromATemplateAndReadyToSample) {
    testing_support::TempDir dir;
    World world;
    AssetDatabase database({dir.Path()});
    LogCapture log;
    // The second node leaves out up, scale, roll and spacing, so it shows which defaults the
    // loader keeps.
    const auto json = Json::parse(R"({"name": "Step", "active": false, "components": [{"type": "Spline", "nodes": [
        {"position": [0, 0, 0], "direction": [1, 0, 0], "up": [0, 0, 1], "scale": [2, 2], "roll": 10, "spacing": 0.5},
        {"position": [3, 0, 0], "direction": [4, 0, 0]}]}]})");
    SceneObject* step = database.InstantiateJson(json, "step", world.ActiveScene());
    // The capture is set up before the template is read, so any entry it holds from loading fails
    // the test, even if the object was created.
    for (const auto& entry : log.Entries()) ADD_FAILURE() << entry.message;
    ASSERT_NE(step, nullptr);
    const auto* spline = step->GetComponent<Spline>();
    ASSERT_NE(spline, nullptr);
    ASSERT_EQ(spline->Nodes().size(), 2u);
    EXPECT_EQ(spline->Nodes()[0].up, glm::vec3(0, 0, 1));
    EXPECT_EQ(spline->Nodes()[1].scale, glm::vec2(1, 1)) << "unset scale stays 1";
    EXPECT_NEAR(spline->Length(), 3.0f, 1e-4f);
    EXPECT_NEAR(spline->GetSampleAtDistance(0).spacing, 0.5f, 1e-6f);
}

// Content that is wrong or thin must still sample to finite values and never read past the nodes.
struct DegenerateCase {
    std::string words;
    std::vector<SplineNode> nodes;
    // What Length() must report; content without a measurable path gives 0.
    float length;
    // Where distance 0 lands; with no nodes at all that is the origin.
    glm::vec3 start;
};

class DegenerateSplines : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateSplines, SampleToFiniteValues) {
    const DegenerateCase& c = GetParam();
    World world;
    auto& spline = world.CreateObject("Step").AddComponent<Spline>();
    spline.SetNodes(c.nodes);
    EXPECT_NEAR(spline.Length(), c.length, 1e-4f);
    // Each value serves as a distance and as a time. As a time, 1e9 lies far beyond the last
    // piece, so a piece index taken from it without a clamp would read outside the nodes.
    for (float d : {-1.0f, 0.0f, 0.5f, 1e9f}) {
        SCOPED_TRACE(d);
        EXPECT_TRUE(Finite(spline.GetSampleAtDistance(d)));
        EXPECT_TRUE(Finite(spline.GetSample(d)));
    }
    EXPECT_EQ(spline.GetSampleAtDistance(0).location, c.start);

    std::vector<CurveSample> samples;
    // One sample has no gap to divide the length by: length / (count - 1) would be a division by
    // zero.
    spline.SampleEvenly(1, samples);
    ASSERT_EQ(samples.size(), 1u) << "a strand of one node is its start";
    EXPECT_EQ(samples[0].location, c.start);
    // The vector still holds the earlier sample, so a size of 5 also shows that sampling replaces
    // the contents and does not append to them. The call with 0 must likewise empty it.
    spline.SampleEvenly(5, samples);
    ASSERT_EQ(samples.size(), 5u);
    for (const CurveSample& s : samples) EXPECT_TRUE(Finite(s));
    spline.SampleEvenly(0, samples);
    EXPECT_TRUE(samples.empty());
}

// Takes the node by value, so a table row can change the up vector inside its initialiser.
SplineNode WithUp(SplineNode node, glm::vec3 up) {
    node.up = up;
    return node;
}

// Each row takes away something sampling would divide by or normalise: a piece to stand on, a
// length to give a tangent, an up vector, or, with up along the path, the sideways axis, since the
// cross product of parallel vectors is zero.
INSTANTIATE_TEST_SUITE_P(
    Table, DegenerateSplines,
    ::testing::Values(DegenerateCase{"no nodes", {}, 0, {0, 0, 0}},
                      DegenerateCase{"one node", {Node({1, 2, 3}, {1, 2, 4})}, 0, {1, 2, 3}},
                      DegenerateCase{"all nodes at one point",
                                     {Node({1, 1, 1}, {1, 1, 1}), Node({1, 1, 1}, {1, 1, 1}),
                                      Node({1, 1, 1}, {1, 1, 1})},
                                     0,
                                     {1, 1, 1}},
                      DegenerateCase{"zero up vectors",
                                     {WithUp(Node({0, 0, 0}, {0, 0, 1}), {0, 0, 0}),
                                      WithUp(Node({0, 0, 3}, {0, 0, 4}), {0, 0, 0})},
                                     3,
                                     {0, 0, 0}},
                      DegenerateCase{"up along the path",
                                     {WithUp(Node({0, 0, 0}, {0, 1, 0}), {0, 1, 0}),
                                      WithUp(Node({0, 3, 0}, {0, 4, 0}), {0, 1, 0})},
                                     3,
                                     {0, 0, 0}}),
    [](const auto& info) { return testing_support::CaseName(info.param.words); });

}  // namespace
}  // namespace eng
