// The collider baked from a skinned pose follows the bones: move a bone, bake, cast again, and
// the hit has moved with it.

#include "engine/physics/skinned_bake.h"

#include <limits>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <ostream>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/physics/physics_scene.h"
#include "tests/engine/physics/test_meshes.h"

namespace eng {
namespace {

// Bakes posed vertices into a TriangleMesh and casts rays at the result to see whether the
// collider follows the bones. The fixture shares one mesh between itself and a scene, so a bake in
// place is all it takes for the scene's next cast to see the new pose. Other tests watch the
// mesh's search tree, which is refitted while the triangle list stays the same and the pose keeps
// its boxes tight, and built again otherwise. The rest bake small squares or spheres to pin down
// weight blending, vertex layout and the handling of bad input.
constexpr float kInf = std::numeric_limits<float>::infinity();
const glm::mat4 kIdentity(1.0f);

// A skinned head: the upper half (y > 0) follows bone 1, the rest bone 0.
class SkinnedHead : public ::testing::Test {
protected:
    // The mesh is still empty when it joins the scene, so a test has to call Bake before it casts.
    SkinnedHead() : data(physics_test::UvSphere(32, 16)) {
        for (const glm::vec3& p : data.positions) {
            // The small margin keeps equator vertices, whose y may be off zero by rounding, on
            // bone 0. The triangles just above the equator then join both bones and stretch when
            // the upper one moves.
            joints.push_back(p.y > 0.01f ? glm::u8vec4(1, 0, 0, 0) : glm::u8vec4(0, 0, 0, 0));
            weights.push_back(glm::vec4(1, 0, 0, 0));
        }
        scene.Add(MeshShape{mesh});
    }

    SkinnedMeshSource Source() const { return {data.positions, data.uvs, data.indices, joints, weights}; }
    // The array order matters: index 0 is the lower bone and index 1 the upper, as the joints were
    // assigned. A failed assertion here returns from this helper but doesn't stop the calling
    // test.
    void Bake(const glm::mat4& lower, const glm::mat4& upper) {
        const glm::mat4 bones[] = {lower, upper};
        ASSERT_TRUE(BakeSkinnedMesh(Source(), bones, *mesh));
    }

    physics_test::MeshData data;
    std::vector<glm::u8vec4> joints;
    std::vector<glm::vec4> weights;
    // Held by both the fixture and the scene. Bakes write into this same object; replacing the
    // pointer would leave the scene with the old mesh.
    std::shared_ptr<TriangleMesh> mesh = std::make_shared<TriangleMesh>();
    PhysicsScene scene;
};

TEST_F(SkinnedHead, HitFollowsAMovedBone) {
    Bake(kIdentity, kIdentity);
    // At 0.1 off the axis in x and z the sphere's surface is at sqrt(1 - 0.02), about 0.99, which
    // the tolerance of 0.03 covers.
    auto top = scene.Raycast({0.1f, 5, 0.1f}, {0, -1, 0});
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->point.y, 1.0f, 0.03f);

    // Lift the upper bone by 1: the crown rises, the chin stays.
    Bake(kIdentity, glm::translate(kIdentity, {0, 1, 0}));
    top = scene.Raycast({0.1f, 5, 0.1f}, {0, -1, 0});
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->point.y, 2.0f, 0.03f);
    const auto bottom = scene.Raycast({0.1f, -5, 0.1f}, {0, 1, 0});
    ASSERT_TRUE(bottom);
    EXPECT_NEAR(bottom->point.y, -1.0f, 0.03f);

    // Move the whole head sideways: the old place is empty, the new one is hit.
    Bake(glm::translate(kIdentity, {3, 0, 0}), glm::translate(kIdentity, {3, 0, 0}));
    EXPECT_FALSE(scene.Raycast({0, 0, 5}, {0, 0, -1}));
    // The ray passes just below the equator, where the surface is at z of about 0.98.
    const auto front = scene.Raycast({3, -0.2f, 5}, {0, 0, -1});
    ASSERT_TRUE(front);
    EXPECT_NEAR(front->point.z, 1.0f, 0.03f);
}

// Random rays at the mesh: the tree's answer is the one testing every triangle gives.
void ExpectTreeAgreesWithEveryTriangle(const TriangleMesh& mesh, std::uint32_t seed) {
    // The fixed seed repeats the same rays on each run, so the ray number in a failure message can
    // be traced again.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const glm::vec3 centre = mesh.Bounds().Center();
    const float reach = glm::length(mesh.Bounds().Extent());
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 origin = centre + glm::vec3(unit(rng), unit(rng), unit(rng)) * reach;
        // Targets come from a box 0.3 times as wide as the one for the origins, which steers many
        // rays through the middle while leaving some that miss.
        const glm::vec3 target = centre + glm::vec3(unit(rng), unit(rng), unit(rng)) * reach * 0.3f;
        const glm::vec3 dir = glm::normalize(target - origin);
        const auto tree = mesh.Raycast(origin, dir, kInf);
        const auto brute = RaycastMeshBruteForce(mesh.View(), origin, dir, kInf);
        ASSERT_EQ(tree.has_value(), brute.has_value()) << "ray " << i;
        if (!tree) continue;
        ++hits;
        // Triangle and distance must match exactly, so where a ray meets an edge shared by two
        // triangles, both searches have to settle on the same one.
        EXPECT_EQ(tree->triangle, brute->triangle) << "ray " << i;
        EXPECT_EQ(tree->distance, brute->distance) << "ray " << i;
    }
    // If nearly every ray missed, the two searches would agree without having been tested.
    EXPECT_GT(hits, 20) << "too few rays met the mesh to say much";
}

TEST_F(SkinnedHead, NewPosesRefitTheTreeInsteadOfBuildingIt) {
    Bake(kIdentity, kIdentity);
    // Counted after the first bake, which has to build the tree because the mesh was empty until
    // then.
    const std::uint64_t builds = mesh->Tree().Builds();
    for (float angle : {0.3f, 0.9f, 1.6f}) {
        SCOPED_TRACE(angle);
        const glm::mat4 nod = glm::rotate(kIdentity, angle, {0, 0, 1});
        // The lower half slides by 0.2 times the angle while the upper half turns about z, so the
        // two halves move differently and the boxes really change.
        Bake(glm::translate(kIdentity, {0.2f * angle, 0, 0}), nod);
        EXPECT_EQ(mesh->Tree().Builds(), builds);
        // Keeping the old tree is right only if its refitted boxes still enclose the moved
        // triangles; a box left too small would make the tree miss hits that the full search
        // finds.
        ExpectTreeAgreesWithEveryTriangle(*mesh, 5);
    }
}

TEST_F(SkinnedHead, ANewTopologyOrAScatteredPoseBuildsTheTreeAgain) {
    Bake(kIdentity, kIdentity);
    std::uint64_t builds = mesh->Tree().Builds();

    // Fewer triangles over the same vertices.
    const std::vector<std::uint32_t> fewer(data.indices.begin(), data.indices.end() - 30);
    const glm::mat4 bones[] = {kIdentity, kIdentity};
    ASSERT_TRUE(BakeSkinnedMesh({data.positions, data.uvs, fewer, joints, weights}, bones, *mesh));
    EXPECT_EQ(mesh->TriangleCount(), fewer.size() / 3);
    // GoogleTest evaluates the argument once, so the increment asks for exactly one more build and
    // leaves the new count ready for the next step.
    EXPECT_EQ(mesh->Tree().Builds(), ++builds);
    ExpectTreeAgreesWithEveryTriangle(*mesh, 6);

    // Neighbouring vertices flung far apart: refitted boxes would span the whole mesh.
    std::vector<glm::u8vec4> scattered;
    // Consecutive vertices go to four different bones, three of which move 40 units along separate
    // axes, so triangles are stretched across the whole pose.
    for (std::size_t v = 0; v < data.positions.size(); ++v)
        scattered.push_back(glm::u8vec4(static_cast<std::uint8_t>(v % 4), 0, 0, 0));
    const glm::mat4 flung[] = {kIdentity, glm::translate(kIdentity, {40, 0, 0}),
                               glm::translate(kIdentity, {0, 40, 0}), glm::translate(kIdentity, {0, 0, 40})};
    // The index list is the same as in the bake before, so the topology gives no reason to
    // rebuild. What is left is the cost of the scattered boxes.
    ASSERT_TRUE(BakeSkinnedMesh({data.positions, data.uvs, fewer, scattered, weights}, flung, *mesh));
    EXPECT_EQ(mesh->Tree().Builds(), ++builds);
    EXPECT_LE(mesh->Tree().Cost(), 2.0f * mesh->Tree().BuiltCost());
    ExpectTreeAgreesWithEveryTriangle(*mesh, 7);
}

// The hit spot is followed through half a turn: it has to be the same triangle with the same
// texture coordinates, which shows that moving positions doesn't disturb the order of triangles or
// their link to the coordinates.
TEST_F(SkinnedHead, TurnedBoneKeepsTextureCoordinatesOnTheSurface) {
    Bake(kIdentity, kIdentity);
    const auto before = scene.Raycast({0.2f, 0.5f, 5}, {0, 0, -1});
    ASSERT_TRUE(before);
    // Turning the whole head half a turn about y carries that spot to the back (x and z negated).
    const glm::mat4 turn = glm::rotate(kIdentity, glm::pi<float>(), {0, 1, 0});
    Bake(turn, turn);
    const auto after = scene.Raycast({-0.2f, 0.5f, -5}, {0, 0, 1});
    ASSERT_TRUE(after);
    EXPECT_NEAR(glm::distance(after->point, glm::vec3(-before->point.x, before->point.y, -before->point.z)),
                0.0f, 1e-4f);
    EXPECT_EQ(after->triangleIndex, before->triangleIndex);
    EXPECT_NEAR(glm::distance(after->textureCoord, before->textureCoord), 0.0f, 1e-4f);
}

// A square whose four corners are shared between two bones by the weights under test.
struct BlendCase {
    std::string name;
    glm::vec4 weights;
    // The bone's move times its share of the total weight: a quarter on the mover gives 0.25 * 2 =
    // 0.5.
    float expectedShift;  // along x; bone 0 stays, bone 1 moves by 2
};

void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}

class WeightBlending : public ::testing::TestWithParam<BlendCase> {};

// The ray is aimed at where the centre of the square should land, and the texture coordinates tell
// whether it really is the centre.
TEST_P(WeightBlending, VerticesLandAtTheWeightedSum) {
    const BlendCase& c = GetParam();
    const physics_test::MeshData square = physics_test::Square();
    const std::vector<glm::u8vec4> joints(4, glm::u8vec4(0, 1, 0, 0));
    const std::vector<glm::vec4> weights(4, c.weights);
    const glm::mat4 bones[] = {kIdentity, glm::translate(kIdentity, {2, 0, 0})};
    TriangleMesh mesh;
    ASSERT_TRUE(
        BakeSkinnedMesh({square.positions, square.uvs, square.indices, joints, weights}, bones, mesh));
    const auto hit = mesh.Raycast({c.expectedShift, 0, 3}, {0, 0, -1}, kInf);
    ASSERT_TRUE(hit);
    // A hit alone would also pass if the square were somewhat off; reading 0.5 in both directions
    // pins its middle to the ray.
    EXPECT_NEAR(hit->textureCoord.x, 0.5f, 1e-5f);
    EXPECT_NEAR(hit->textureCoord.y, 0.5f, 1e-5f);
    // This ray passes 0.6 beside the expected centre and must miss, which bounds the square on
    // that side.
    EXPECT_FALSE(mesh.Raycast({c.expectedShift - 0.6f, 0, 3}, {0, 0, -1}, kInf));
}

// Weights are divided by their sum: 0.3 and 0.3 become 0.5 each and shift the square by 1, where
// the raw values would shift it by 0.6 and shrink it. A sum of zero can't be divided by, so such a
// vertex keeps its original position.
INSTANTIATE_TEST_SUITE_P(Table, WeightBlending,
                         ::testing::Values(BlendCase{"FirstBoneOnly", {1, 0, 0, 0}, 0},
                                           BlendCase{"SecondBoneOnly", {0, 1, 0, 0}, 2},
                                           BlendCase{"Halves", {0.5f, 0.5f, 0, 0}, 1},
                                           BlendCase{"QuarterOnTheMover", {0.75f, 0.25f, 0, 0}, 0.5f},
                                           BlendCase{"WeightsShortOfOneAreScaledUp", {0.3f, 0.3f, 0, 0}, 1},
                                           BlendCase{"NoWeightStaysAtBindPose", {0, 0, 0, 0}, 0}),
                         [](const auto& info) { return info.param.name; });

// Laid out like the renderer's vertices: the bake reads the fields it needs where they lie.
struct InterleavedVertex {
    glm::vec3 position{0.0f};
    // The test leaves this field and the color at their defaults. They lie between the fields the
    // bake needs, so a wrong stride or offset would read them instead.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::u8vec4 color{255};
    glm::u8vec4 joints{0};
    glm::vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};
};

TEST(SkinnedBake, InterleavedVerticesBakeLikeSeparateArrays) {
    const physics_test::MeshData head = physics_test::UvSphere(16, 8);
    std::vector<InterleavedVertex> vertices;
    std::vector<glm::u8vec4> joints;
    std::vector<glm::vec4> weights;
    for (std::size_t i = 0; i < head.positions.size(); ++i) {
        InterleavedVertex v;
        v.position = head.positions[i];
        v.uv = head.uvs[i];
        v.joints = glm::u8vec4(0, 1, 0, 0);
        v.weights = glm::vec4(0.25f, 0.75f, 0, 0);
        vertices.push_back(v);
        joints.push_back(v.joints);
        weights.push_back(v.weights);
    }
    // Both bones have a share in each vertex, and one turns while the other moves, so joints or
    // weights read from the wrong place would change the result.
    const glm::mat4 bones[] = {glm::rotate(kIdentity, 0.3f, {1, 0, 0}),
                               glm::translate(kIdentity, {0.2f, 1, 0})};
    TriangleMesh fromVertices, fromArrays;
    ASSERT_TRUE(BakeSkinnedMesh(SkinnedMeshSource::FromVertices<InterleavedVertex>(vertices, head.indices),
                                bones, fromVertices));
    ASSERT_TRUE(
        BakeSkinnedMesh({head.positions, head.uvs, head.indices, joints, weights}, bones, fromArrays));
    ASSERT_EQ(fromVertices.Positions().size(), fromArrays.Positions().size());
    for (std::size_t i = 0; i < fromArrays.Positions().size(); ++i) {
        // Both bakes do the same arithmetic on the same numbers, so the results are compared
        // exactly.
        EXPECT_EQ(fromVertices.Positions()[i], fromArrays.Positions()[i]);
        EXPECT_EQ(fromVertices.Uvs()[i], fromArrays.Uvs()[i]);
    }
    // ...and the pose moved them off the bind pose.
    EXPECT_GT(glm::distance(fromArrays.Positions()[0], head.positions[0]), 0.5f);
}

// Half of each vertex's weight names bone 7 while one bone is given. That half is dropped and the
// remaining 0.5 counts as the full weight, so the square moves by the whole 4; without rescaling
// it would land around x = 2.
TEST(SkinnedBake, UnknownBoneIsLoggedAndWeighsNothing) {
    const physics_test::MeshData square = physics_test::Square();
    const std::vector<glm::u8vec4> joints(4, glm::u8vec4(0, 7, 0, 0));
    const std::vector<glm::vec4> weights(4, glm::vec4(0.5f, 0.5f, 0, 0));
    const glm::mat4 bones[] = {glm::translate(kIdentity, {4, 0, 0})};
    TriangleMesh mesh;
    LogCapture log;
    ASSERT_TRUE(
        BakeSkinnedMesh({square.positions, square.uvs, square.indices, joints, weights}, bones, mesh));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Skinned mesh refers to a bone it was not given; those weights were ignored."));
    // Four vertices name the missing bone, but the bake reports it once.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(mesh.Raycast({4, 0, 3}, {0, 0, -1}, kInf));
}

// One joint entry is missing for the four vertices. The mesh already holds a square at the origin,
// so a refused bake can be told from one that empties the mesh or moves it to x = 4.
TEST(SkinnedBake, MismatchedArraysLeaveTheColliderAsItWas) {
    const physics_test::MeshData square = physics_test::Square();
    const std::vector<glm::u8vec4> joints(3, glm::u8vec4(0));
    const std::vector<glm::vec4> weights(4, glm::vec4(1, 0, 0, 0));
    const glm::mat4 bones[] = {glm::translate(kIdentity, {4, 0, 0})};
    TriangleMesh mesh(square.positions, square.indices, square.uvs);
    const std::uint64_t version = mesh.Version();
    LogCapture log;
    EXPECT_FALSE(
        BakeSkinnedMesh({square.positions, square.uvs, square.indices, joints, weights}, bones, mesh));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Skinned mesh arrays differ in length; the collider was not baked."));
    // An unchanged version shows that the mesh was not touched at all, not even rewritten with
    // equal values.
    EXPECT_EQ(mesh.Version(), version);
    EXPECT_TRUE(mesh.Raycast({0, 0, 3}, {0, 0, -1}, kInf));
}

TEST(SkinnedBake, IndexOutOfRangeEmptiesTheMeshWithAnError) {
    const physics_test::MeshData square = physics_test::Square();
    std::vector<std::uint32_t> indices = square.indices;
    // The square has four vertices, so 9 is out of range. It sits in the second triangle; the
    // first is valid, yet the count of zero below shows that the whole mesh is dropped rather than
    // just the bad triangle.
    indices[4] = 9;
    TriangleMesh mesh;
    LogCapture log;
    mesh.Assign(square.positions, indices, square.uvs);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Collision mesh index is out of range; the mesh is left empty."));
    EXPECT_EQ(mesh.TriangleCount(), 0u);
    EXPECT_FALSE(mesh.Raycast({0, 0, 3}, {0, 0, -1}, kInf));
}

}  // namespace
}  // namespace eng
