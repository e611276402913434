// The tree must find exactly what testing every triangle finds. Random rays, swept spheres and
// points (fixed seed) against a lumpy subdivided sphere, plus the tree's own invariants.

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/triangle_casts.h"
#include "engine/physics/triangle_mesh.h"
#include "tests/engine/physics/test_meshes.h"

namespace eng {
namespace {

// Sends random rays, swept spheres and points at a lumpy sphere, once through the tree and once
// through a loop over the triangles, and compares the answers. The fixture owns one seeded
// generator that shapes the mesh first and then supplies the queries, so adding a draw changes the
// draws that follow it. Further tests walk the tree's nodes to check coverage, containment and
// refitted bounds. Small hand-made meshes cover ties, rays lying on box faces, reassignment and
// the empty mesh.
constexpr float kInf = std::numeric_limits<float>::infinity();

class TreeAgainstBruteForce : public ::testing::Test {
protected:
    // GoogleTest builds a fresh fixture for each test, so a test starts from the same seed and
    // mesh whichever tests ran before it, and a failing cast number can be replayed.
    TreeAgainstBruteForce() : rng(20240611) {
        physics_test::MeshData data = physics_test::UvSphere(64, 36);
        // Lumps make the tree's boxes uneven, as on a real head.
        std::uniform_real_distribution<float> lump(0.9f, 1.1f);
        for (glm::vec3& p : data.positions) p *= lump(rng);
        mesh.Assign(data.positions, data.indices, data.uvs);
    }

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    glm::vec3 InBox(float half) { return {Uniform(-half, half), Uniform(-half, half), Uniform(-half, half)}; }
    glm::vec3 UnitDirection() {
        glm::vec3 d;
        // Redrawing points outside the unit ball keeps directions from crowding towards the cube's
        // corners: (0.9, 0.9, 0.9) has length 1.56 and is drawn again. The lower limit keeps
        // normalize away from a near-zero length.
        do d = InBox(1.0f);
        while (glm::length(d) < 0.1f || glm::length(d) > 1.0f);
        return glm::normalize(d);
    }
    // Half the rays aim at the head, so that most of them hit.
    void RandomRay(glm::vec3& origin, glm::vec3& dir) {
        origin = InBox(3.0f);
        // The target cube's corners lie 1.39 from the centre, beyond the lumps' 1.1, so an aimed
        // ray can still miss.
        dir = Uniform(0, 1) < 0.5f ? UnitDirection() : glm::normalize(InBox(0.8f) - origin);
    }

    std::mt19937 rng;
    TriangleMesh mesh;
};

// Floats are compared for equality, not nearness: the tree may skip triangles, but must end with
// the same triangle and the same arithmetic result as the full loop.
void ExpectSame(const std::optional<MeshHit>& tree, const std::optional<MeshHit>& brute, int i) {
    // A failed ASSERT leaves only this helper, so the calling loop goes on to its next cast.
    ASSERT_EQ(tree.has_value(), brute.has_value()) << "cast " << i;
    if (!tree) return;
    EXPECT_EQ(tree->triangle, brute->triangle) << "cast " << i;
    EXPECT_EQ(tree->distance, brute->distance) << "cast " << i;
    EXPECT_EQ(tree->point, brute->point) << "cast " << i;
    EXPECT_EQ(tree->normal, brute->normal) << "cast " << i;
    EXPECT_EQ(tree->textureCoord, brute->textureCoord) << "cast " << i;
}

TEST_F(TreeAgainstBruteForce, RaysFindTheSameFirstHit) {
    for (bool twoSided : {false, true}) {
        mesh.SetTwoSided(twoSided);
        int hits = 0;
        for (int i = 0; i < 3000; ++i) {
            glm::vec3 origin, dir;
            RandomRay(origin, dir);
            // Casts 0, 3, 6 and so on get a finite reach, so both searches must also agree on
            // dropping hits that lie too far away.
            const float reach = (i % 3 == 0) ? Uniform(0.5f, 4.0f) : kInf;
            const auto tree = RaycastMesh(mesh.View(), origin, dir, reach);
            ExpectSame(tree, RaycastMeshBruteForce(mesh.View(), origin, dir, reach), i);
            hits += tree.has_value();
        }
        // Two misses count as agreement, so without this floor the comparison would pass even if
        // no ray came near the mesh.
        EXPECT_GT(hits, 1000) << "too few rays met the mesh to say much";
    }
}

TEST_F(TreeAgainstBruteForce, SweptSpheresFindTheSameFirstHit) {
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        glm::vec3 origin, dir;
        RandomRay(origin, dir);
        const float radius = Uniform(0.01f, 0.4f);
        const auto tree = SphereCastMesh(mesh.View(), origin, radius, dir, kInf);
        ExpectSame(tree, SphereCastMeshBruteForce(mesh.View(), origin, radius, dir, kInf), i);
        hits += tree.has_value();
    }
    EXPECT_GT(hits, 100);
}

TEST_F(TreeAgainstBruteForce, ClosestPointAndTouchingAgree) {
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 p = InBox(2.0f);
        float best = kInf;
        const auto positions = mesh.Positions();
        const auto indices = mesh.Indices();
        for (std::size_t t = 0; t < indices.size(); t += 3) {
            const glm::vec3 q = ClosestPointOnTriangle(p, positions[indices[t]], positions[indices[t + 1]],
                                                       positions[indices[t + 2]]);
            // The smallest distance over the whole index list is the reference answer for the
            // three checks below.
            best = std::min(best, glm::distance(p, q));
        }
        const auto closest = ClosestPointOnMesh(mesh.View(), p);
        ASSERT_TRUE(closest);
        // Distances are compared rather than points, because two different points of the mesh can
        // be equally near.
        EXPECT_FLOAT_EQ(glm::distance(*closest, p), best) << "point " << i;
        // The true distance is bracketed from both sides: with best = 1, a radius of about 1.001
        // must touch and 0.999 must not. The added 1e-6 keeps the radius above best when best is
        // close to zero.
        EXPECT_TRUE(SphereTouchesMesh(mesh.View(), p, best * 1.001f + 1e-6f)) << "point " << i;
        EXPECT_FALSE(SphereTouchesMesh(mesh.View(), p, best * 0.999f)) << "point " << i;
    }
}

TEST_F(TreeAgainstBruteForce, TreeHoldsEveryTriangleOnceInsideItsBoxes) {
    const Bvh& tree = mesh.Tree();
    const auto nodes = tree.Nodes();
    const auto order = tree.TriangleOrder();
    ASSERT_FALSE(nodes.empty());
    std::vector<int> seen(mesh.TriangleCount(), 0);
    for (const Bvh::Node& node : nodes) {
        if (!node.IsLeaf()) {
            // An inner node's first is the index of its left child, with the right child next to
            // it; in a leaf, first is a position in the triangle order instead.
            for (const Bvh::Node* child : {&nodes[node.first], &nodes[node.first + 1]}) {
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(child->min, node.min)));
                EXPECT_TRUE(glm::all(glm::lessThanEqual(child->max, node.max)));
            }
            continue;
        }
        for (std::uint32_t k = node.first; k < node.first + node.count; ++k) {
            const std::uint32_t t = order[k];
            ++seen[t];
            for (int c = 0; c < 3; ++c) {
                const glm::vec3 p = mesh.Positions()[mesh.Indices()[t * 3 + c]];
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, node.min)) &&
                            glm::all(glm::lessThanEqual(p, node.max)));
            }
        }
    }
    // A count of 0 would be a triangle the tree cannot find, and 2 one that sits in two leaves.
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
    EXPECT_LE(tree.Depth(), Bvh::kMaxDepth);
    // A surface-area tree over a few thousand triangles should be far shallower than a list.
    EXPECT_LT(tree.Depth(), 40);
}

// After the vertices move, each box must be exactly the bounds of what it holds: a leaf's of its
// triangles' corners, an inner node's of its children. A box that merely contains them would
// still cast right but cost more; one that misses a corner would lose hits.
TEST_F(TreeAgainstBruteForce, RefitBoxesHugTheMovedTriangles) {
    const std::uint64_t builds = mesh.Tree().Builds();
    for (glm::vec3& p : mesh.EditPositions())
        p += glm::vec3(0.3f * p.y, 0.0f, 0.1f * p.x * p.x) + InBox(0.04f);
    mesh.Refit();
    // A rebuild would also give tight boxes, so the checks below say something about refitting
    // only if the build count stood still.
    ASSERT_EQ(mesh.Tree().Builds(), builds) << "the moves were meant to be refitted, not rebuilt";

    const auto nodes = mesh.Tree().Nodes();
    const auto order = mesh.Tree().TriangleOrder();
    float weightedArea = 0.0f;
    for (const Bvh::Node& node : nodes) {
        Aabb expected = Aabb::Empty();
        if (node.IsLeaf()) {
            for (std::uint32_t k = node.first; k < node.first + node.count; ++k) {
                for (int c = 0; c < 3; ++c) expected.Grow(mesh.Positions()[mesh.Indices()[order[k] * 3 + c]]);
            }
        } else {
            // Inner boxes are compared with their children's stored boxes; as the leaves are
            // checked against real corners, this carries exactness up to the root.
            for (const Bvh::Node* child : {&nodes[node.first], &nodes[node.first + 1]})
                expected.Grow(Aabb{child->min, child->max});
        }
        // Exact equality is fair here, since a minimum or maximum picks one of its inputs and
        // rounds nothing.
        ASSERT_EQ(node.min, expected.min) << "node " << (&node - nodes.data());
        ASSERT_EQ(node.max, expected.max) << "node " << (&node - nodes.data());
        // A leaf's area is weighted by its triangle count and an inner node's by 2, for its two
        // children. A leaf of 4 triangles with half area 0.5 adds 2; an inner node with half area
        // 3 adds 6.
        weightedArea += expected.HalfArea() * (node.IsLeaf() ? static_cast<float>(node.count) : 2.0f);
    }
    // The cost estimate that decides on rebuilding follows the new boxes too.
    const float expectedCost = weightedArea / Aabb{nodes[0].min, nodes[0].max}.HalfArea();
    // The tolerance is relative because a long float sum depends a little on the order of its
    // additions.
    EXPECT_NEAR(mesh.Tree().Cost(), expectedCost, 1e-4f * expectedCost);
    EXPECT_NE(mesh.Tree().Cost(), mesh.Tree().BuiltCost());
}

TEST(Tree, StackedCopiesOfOneTriangleStillBuildAndTieToTheFirst) {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
    for (std::uint32_t i = 0; i < 200; ++i) {
        positions.insert(positions.end(), {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}});
        indices.insert(indices.end(), {i * 3, i * 3 + 1, i * 3 + 2});
    }
    const TriangleMesh mesh(positions, indices);
    const auto tree = mesh.Raycast({0, 0, 2}, {0, 0, -1}, kInf);
    ASSERT_TRUE(tree);
    // No split by position can tell the 200 copies apart, and the ray meets each at distance 2, so
    // the lowest triangle number has to win in whatever order the leaves are visited.
    EXPECT_EQ(tree->triangle, 0u);
    EXPECT_EQ(RaycastMeshBruteForce(mesh.View(), {0, 0, 2}, {0, 0, -1}, kInf)->triangle, 0u);
    EXPECT_LE(mesh.Tree().Depth(), Bvh::kMaxDepth);
}

// Rays straight down onto a flat grid through its corners, edges and cell centres: their zero
// direction components put the origin exactly on faces of the tree's boxes (flat in z, sharing
// x and y faces), which must count as inside, whichever sign the zero has.
TEST(Tree, AxisAlignedRaysThroughGridCornersAndEdges) {
    constexpr int kCells = 16;
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
    for (int y = 0; y <= kCells; ++y)
        for (int x = 0; x <= kCells; ++x) positions.emplace_back(x, y, 0.0f);
    // Must match the order in which the positions were added, row by row: at(1, 2) is 2 * 17 + 1 =
    // 35.
    auto at = [](int x, int y) { return static_cast<std::uint32_t>(y * (kCells + 1) + x); };
    for (int y = 0; y < kCells; ++y) {
        for (int x = 0; x < kCells; ++x)
            indices.insert(indices.end(), {at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y),
                                           at(x + 1, y + 1), at(x, y + 1)});
    }
    const TriangleMesh grid(positions, indices);
    ASSERT_GT(grid.Tree().Depth(), 4);
    // Dividing by 0.0 and by -0.0 gives infinities of opposite sign, so a box test that uses the
    // inverse direction can pass with one and fail with the other.
    for (const glm::vec3 down : {glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(-0.0f, -0.0f, -1.0f)}) {
        // Steps of 0.5 are exact in binary, so the rays land precisely on grid lines and cell
        // centres, with no drift.
        for (float x = -0.5f; x <= kCells + 0.5f; x += 0.5f) {
            for (float y = -0.5f; y <= kCells + 0.5f; y += 0.5f) {
                SCOPED_TRACE(::testing::Message()
                             << "x " << x << " y " << y << " signbit " << std::signbit(down.x));
                const auto tree = grid.Raycast({x, y, 3}, down, kInf);
                const auto brute = RaycastMeshBruteForce(grid.View(), {x, y, 3}, down, kInf);
                ASSERT_EQ(tree.has_value(), brute.has_value());
                // An answer worked out without either search: the border belongs to the grid, so x
                // = 0 and x = 16 hit while -0.5 and 16.5 miss.
                EXPECT_EQ(tree.has_value(), x >= 0 && y >= 0 && x <= kCells && y <= kCells);
                if (tree) {
                    EXPECT_EQ(tree->triangle, brute->triangle);
                }
            }
        }
    }
}

TEST(Tree, ReassigningAMeshRebuildsItsTree) {
    const physics_test::MeshData near = physics_test::UvSphere(16, 8, 1.0f, {0, 0, 0});
    const physics_test::MeshData far = physics_test::UvSphere(16, 8, 1.0f, {10, 0, 0});
    TriangleMesh mesh(near.positions, near.indices, near.uvs);
    const std::uint64_t before = mesh.Version();
    mesh.Assign(far.positions, far.indices, far.uvs);
    EXPECT_GT(mesh.Version(), before);
    // A tree left over from the first mesh would still report a hit here, ten units away from the
    // new one.
    EXPECT_FALSE(mesh.Raycast({0, 0, 5}, {0, 0, -1}, kInf));
    EXPECT_TRUE(mesh.Raycast({10, 0, 5}, {0, 0, -1}, kInf));
}

TEST(Tree, EmptyMeshAnswersNothing) {
    const TriangleMesh mesh;
    EXPECT_FALSE(mesh.Raycast({0, 0, 5}, {0, 0, -1}, kInf));
    EXPECT_FALSE(mesh.SphereCast({0, 0, 5}, 1.0f, {0, 0, -1}, kInf));
    EXPECT_FALSE(ClosestPointOnMesh(mesh.View(), {0, 0, 0}));
    EXPECT_FALSE(SphereTouchesMesh(mesh.View(), {0, 0, 0}, 100.0f));
}

TEST(TestMeshes, UvSphereFacesOutwards) {
    const physics_test::MeshData s = physics_test::UvSphere(12, 6);
    for (std::size_t t = 0; t < s.indices.size(); t += 3) {
        const glm::vec3 a = s.positions[s.indices[t]], b = s.positions[s.indices[t + 1]],
                        c = s.positions[s.indices[t + 2]];
        // The cross product is the facet's normal and a + b + c points from the origin to its
        // centre, so a positive product means it faces outwards. This relies on the sphere being
        // centred at the origin, and a triangle with no area would fail too.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), a + b + c), 0.0f) << "triangle " << t / 3;
    }
}

}  // namespace
}  // namespace eng
