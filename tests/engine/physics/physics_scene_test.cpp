// The scene around the shapes: layers and masks, disabling, handles, several colliders on one
// ray, placed (moved, scaled, mirrored) and re-baked meshes.

#include "engine/physics/physics_scene.h"

#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <ostream>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "tests/engine/physics/test_meshes.h"

namespace eng {
namespace {

// Builds small scenes whose hit distances can be worked out by hand, casts into them and checks
// which collider answers, where and in what order. Each test makes its own PhysicsScene, keeps the
// ColliderId values that Add returns, changes colliders through those handles and casts again, so
// a stale answer shows up as a wrong collider or point. Mesh colliders come from one helper that
// makes a fresh sphere mesh on each call, so re-baking one mesh can't disturb another. Masks,
// malformed casts and placed meshes run as tables, with one named row per case.
constexpr float kInf = std::numeric_limits<float>::infinity();

// The surface is made of flat triangles, so distances to it are compared with a slack of 0.03 to
// 0.05, while hits on true spheres and capsules are held to 1e-4 or tighter.
std::shared_ptr<TriangleMesh> Head(glm::vec3 center = glm::vec3(0.0f)) {
    const physics_test::MeshData d = physics_test::UvSphere(32, 16, 1.0f, center);
    return std::make_shared<TriangleMesh>(d.positions, d.indices, d.uvs);
}

// Both colliders of a row go on the same layer and each cast uses the same mask, so a single
// expected answer covers the row.
struct LayerCase {
    std::string name;
    int layer;
    LayerMask mask;
    bool seen;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to sit in the namespace
// of the struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << c.name;
}

class LayerMasks : public ::testing::TestWithParam<LayerCase> {};

// A sphere and a mesh stand one behind the other on the ray, so the layer filter is tried on both
// kinds of shape.
TEST_P(LayerMasks, CollidersAreSeenOnlyThroughTheirLayerBit) {
    const LayerCase& c = GetParam();
    PhysicsScene scene;
    scene.Add(SphereShape{{0, 0, 0}, 1}, {c.layer});
    scene.Add(MeshShape{Head({0, 0, -5})}, {c.layer});
    EXPECT_EQ(scene.Raycast({0, 0, 5}, {0, 0, -1}, kInf, c.mask).has_value(), c.seen);
    EXPECT_EQ(scene.SphereCast({0, 0, 5}, 0.2f, {0, 0, -1}, kInf, c.mask).has_value(), c.seen);
    // The single casts succeed as soon as one collider is seen. Counting two hits proves that the
    // mesh behind the sphere passed the mask as well.
    EXPECT_EQ(scene.RaycastAll({0, 0, 5}, {0, 0, -1}, kInf, c.mask).size(), c.seen ? 2u : 0u);
}

// A collider is seen when the bit of its layer is set in the mask: layer 7 passes LayerBit(7) but
// not bits 6 and 8 together. Layer 31 uses the highest bit of a 32-bit mask, where a signed shift
// or comparison would go wrong. The lambda turns the row name into the test name, so names must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, LayerMasks,
    ::testing::Values(LayerCase{"DefaultLayerDefaultMask", 0, kDefaultRaycastLayers, true},
                      LayerCase{"IgnoreRaycastLayerDefaultMask", kIgnoreRaycastLayer, kDefaultRaycastLayers,
                                false},
                      LayerCase{"IgnoreRaycastLayerAllLayers", kIgnoreRaycastLayer, kAllLayers, true},
                      LayerCase{"OwnBit", 7, LayerBit(7), true},
                      LayerCase{"NeighbourBit", 7, LayerBit(6) | LayerBit(8), false},
                      LayerCase{"TopLayer", 31, LayerBit(31), true}, LayerCase{"EmptyMask", 0, 0, false}),
    [](const auto& info) { return info.param.name; });

// From z = 10 the capsule is met at z = 3.5 (distance 6.5), the head at z = 1 (9) and the box at z
// = -3 (13). They are added farthest first except that the nearest comes last, so returning the
// first one added would fail.
TEST(PhysicsScene, NearestColliderWinsWhateverTheOrderAdded) {
    PhysicsScene scene;
    const ColliderId far = scene.Add(BoxShape{{0, 0, -4}, glm::vec3(1)});
    const ColliderId head = scene.Add(MeshShape{Head({0, 0, 0})});
    const ColliderId near = scene.Add(CapsuleShape{{-1, 0, 3}, {1, 0, 3}, 0.5f});
    auto hit = scene.Raycast({0, 0, 10}, {0, 0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->colliderId, near);
    EXPECT_NEAR(hit->distance, 6.5f, 1e-4f);
    // Disabling the nearest collider uncovers the next one behind it, and its handle stays valid
    // for enabling it again later.
    scene.SetEnabled(near, false);
    hit = scene.Raycast({0, 0, 10}, {0, 0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->colliderId, head);
    scene.SetEnabled(head, false);
    EXPECT_EQ(scene.Raycast({0, 0, 10}, {0, 0, -1})->colliderId, far);
    scene.SetEnabled(near, true);
    EXPECT_EQ(scene.Raycast({0, 0, 10}, {0, 0, -1})->colliderId, near);
}

// The distances along the ray are 5 for the front sphere, about 9 for the head, 15 for the back
// sphere and 18 for the hidden one. They are added out of that order, so the list has to be sorted
// by distance.
TEST(PhysicsScene, AllHitsGiveEachColliderOnceNearestFirst) {
    PhysicsScene scene;
    const ColliderId back = scene.Add(SphereShape{{0, 0, -6}, 1});
    const ColliderId head = scene.Add(MeshShape{Head()});  // entered at z = 1, left at z = -1: one hit
    const ColliderId front = scene.Add(SphereShape{{0, 0, 4}, 1});
    scene.Add(SphereShape{{5, 0, 0}, 1});  // off the ray
    const ColliderId hidden = scene.Add(SphereShape{{0, 0, -9}, 1}, {kIgnoreRaycastLayer});

    std::vector<RaycastHit> hits;
    scene.RaycastAll({0, 0, 10}, {0, 0, -1}, kInf, kDefaultRaycastLayers, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].colliderId, front);
    EXPECT_EQ(hits[1].colliderId, head);
    EXPECT_EQ(hits[2].colliderId, back);
    EXPECT_NEAR(hits[1].distance, 9.0f, 0.03f);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_LT(hits[1].distance, hits[2].distance);

    // The reach cuts the list, and the same buffer is refilled rather than appended to.
    scene.RaycastAll({0, 0, 10}, {0, 0, -1}, 8.0f, kAllLayers, hits);
    // A reach of 8 keeps the front sphere at 5 and drops the head at 9. The buffer held three hits
    // before the call, so a size of 1 also shows that it was cleared.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].colliderId, front);

    // With the mask open the hidden sphere joins as the fourth and farthest hit. The sphere at x =
    // 5 still stays out, because 5 is more than the two radii together, 1 + 0.5.
    const auto swept = scene.SphereCastAll({0, 0, 10}, 0.5f, {0, 0, -1}, kInf, kAllLayers);
    ASSERT_EQ(swept.size(), 4u);
    EXPECT_EQ(swept[3].colliderId, hidden);
}

// The new collider takes over the slot of the removed one, so an old handle points at a live slot.
// The test checks that the scene can still tell the two apart.
TEST(PhysicsScene, StaleHandlesAreRefusedAndSlotsReused) {
    PhysicsScene scene;
    int first = 0, second = 0;
    const ColliderId a = scene.Add(SphereShape{{0, 0, 0}, 1}, {0, true, &first});
    ASSERT_TRUE(scene.Remove(a));
    EXPECT_FALSE(scene.Remove(a));
    EXPECT_FALSE(scene.Contains(a));
    EXPECT_FALSE(scene.Raycast({0, 0, 5}, {0, 0, -1}));

    const ColliderId b = scene.Add(SphereShape{{0, 0, 0}, 1}, {0, true, &second});
    // The slot is the same but the handles differ, so a handle must carry more than its slot. That
    // difference is what lets the scene refuse the old one.
    EXPECT_EQ(b.slot, a.slot);
    EXPECT_NE(b, a);
    EXPECT_EQ(scene.Count(), 1u);
    {
        LogCapture log;
        // If the slot alone were checked, these two calls would put the new collider on layer 4
        // and move its sphere to z = 100. The checks after this block show that neither happened.
        scene.SetLayer(a, 4);
        scene.SetShape(a, SphereShape{{0, 0, 100}, 1});
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 "Collider handle is not in this physics scene; the change was ignored."));
        // One warning for each refused call.
        EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    }
    EXPECT_EQ(scene.Layer(b), 0);
    const auto hit = scene.Raycast({0, 0, 5}, {0, 0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->colliderId, b);
    // The pointer must be the one given with the second Add, not one left in the slot by the first
    // collider.
    EXPECT_EQ(hit->userData, &second);
}

// The two entry points treat a bad layer differently: Add still creates the collider but on the
// default layer, while SetLayer keeps the layer it had.
TEST(PhysicsScene, LayersOutsideTheThirtyTwoAreRefused) {
    PhysicsScene scene;
    LogCapture log;
    const ColliderId id = scene.Add(SphereShape{}, {40});
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "Collider layer must be between 0 and 31; the collider was put on the default layer."));
    EXPECT_EQ(scene.Layer(id), kDefaultLayer);
    // A valid layer is set first, so that keeping the old value can be told from falling back to
    // the default.
    scene.SetLayer(id, 9);
    scene.SetLayer(id, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Collider layer must be between 0 and 31; the layer was not changed."));
    EXPECT_EQ(scene.Layer(id), 9);
}

struct BadCastCase {
    std::string name;
    glm::vec3 dir;
    float maxDistance;
};

void PrintTo(const BadCastCase& c, std::ostream* os) {
    *os << c.name;
}

class DegenerateCasts : public ::testing::TestWithParam<BadCastCase> {};

// The origin is 5 in front of two colliders, and a well-formed ray along -z would hit at distance
// 4. A miss is therefore due to the bad argument.
TEST_P(DegenerateCasts, HitNothing) {
    PhysicsScene scene;
    scene.Add(SphereShape{{0, 0, 0}, 1});
    scene.Add(MeshShape{Head()});
    const BadCastCase& c = GetParam();
    EXPECT_FALSE(scene.Raycast({0, 0, 5}, c.dir, c.maxDistance));
    EXPECT_FALSE(scene.SphereCast({0, 0, 5}, 0.1f, c.dir, c.maxDistance));
    EXPECT_TRUE(scene.RaycastAll({0, 0, 5}, c.dir, c.maxDistance).empty());
}

// NaN has its own rows because comparisons such as NaN < 0 are false: a test that rejects negative
// reaches or short directions can let NaN through.
INSTANTIATE_TEST_SUITE_P(
    Table, DegenerateCasts,
    ::testing::Values(BadCastCase{"ZeroDirection", {0, 0, 0}, kInf},
                      BadCastCase{"NegativeReach", {0, 0, -1}, -1.0f},
                      BadCastCase{"NaNReach", {0, 0, -1}, std::numeric_limits<float>::quiet_NaN()},
                      BadCastCase{"NaNDirection", {0, 0, std::numeric_limits<float>::quiet_NaN()}, kInf}),
    [](const auto& info) { return info.param.name; });

// Distance and reach are in world units, not in multiples of the direction. Measured in multiples
// of the 0.01 long vector, the hit would lie at 400 and fall outside the reach of 4.5.
TEST(PhysicsScene, DirectionNeedNotBeUnitLength) {
    PhysicsScene scene;
    scene.Add(SphereShape{{0, 0, 0}, 1});
    const auto hit = scene.Raycast({0, 0, 5}, {0, 0, -0.01f}, 4.5f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-5f);
}

// A head placed by a transform: moved, turned, scaled unevenly.
struct PlacedCase {
    std::string name;
    glm::mat4 transform;
    glm::vec3 origin;
    glm::vec3 dir;
    float distance;
    // The outward normal of the smooth surface in world space, after the transform.
    glm::vec3 normal;
    float normalAgreement = 0.98f;  // facet normals lean from the smooth one, more so when stretched
};

void PrintTo(const PlacedCase& c, std::ostream* os) {
    *os << c.name;
}

class PlacedMesh : public ::testing::TestWithParam<PlacedCase> {};

TEST_P(PlacedMesh, IsHitWhereItsTransformPutsIt) {
    const PlacedCase& c = GetParam();
    PhysicsScene scene;
    scene.Add(MeshShape{Head(), c.transform});
    const auto hit = scene.Raycast(c.origin, c.dir);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, c.distance, 0.05f);
    EXPECT_GT(glm::dot(hit->normal, c.normal), c.normalAgreement);
    // Scaling changes the length of a transformed normal, so it has to be brought back to unit
    // length afterwards.
    EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-5f);
    // The closest point to the hit is the hit itself.
    const auto closest = scene.ClosestPoint(hit->colliderId, hit->point);
    ASSERT_TRUE(closest);
    EXPECT_NEAR(glm::distance(*closest, hit->point), 0.0f, 1e-4f);
}

// The GLM helpers multiply the new step onto the right of the matrix they are given, so starting
// from the identity yields the bare step. In a product A * B, B acts on the mesh first.
const glm::mat4 kIdentity(1.0f);

// ScaledUnevenlyNormal meets the unit sphere at x = z = 0.707 and doubles x. Normals take the
// inverse scale, giving (0.5, 0, 1) before normalizing; the plain matrix would give (2, 0, 1). A
// mirror reverses triangle winding, so the mirrored rows check that normals still point outwards.
// In MirroredAndMoved the centre goes to x = 2 and is then mirrored to x = -2, which the ray from
// x = -8 meets after 6 - sqrt(0.99), about 5.005.
INSTANTIATE_TEST_SUITE_P(
    Table, PlacedMesh,
    ::testing::Values(
        PlacedCase{"Moved", glm::translate(kIdentity, {3, 0, 0}), {3, 0, 5}, {0, 0, -1}, 4, {0, 0, 1}},
        // Turned a quarter about y after moving 2 along x: the centre lands at z = -2.
        PlacedCase{
            "TurnedAboutAnotherPivot",
            glm::rotate(kIdentity, glm::half_pi<float>(), {0, 1, 0}) * glm::translate(kIdentity, {2, 0, 0}),
            {0, 0, 5},
            {0, 0, -1},
            6,
            {0, 0, 1}},
        PlacedCase{
            "ScaledUnevenly", glm::scale(kIdentity, {1, 1, 2}), {0, 0, 5}, {0, 0, -1}, 3, {0, 0, 1}, 0.95f},
        // Stretched along x, the surface at 45 degrees round the equator leans towards x.
        PlacedCase{"ScaledUnevenlyNormal",
                   glm::scale(kIdentity, {2, 1, 1}),
                   {std::sqrt(2.0f), 0, 5},
                   {0, 0, -1},
                   5 - std::sqrt(0.5f),
                   glm::normalize(glm::vec3(0.5f, 0, 1))},
        PlacedCase{"Mirrored",
                   glm::scale(kIdentity, {-1, 1, 1}),
                   {0.3f, 0, 5},
                   {0, 0, -1},
                   5 - std::sqrt(0.91f),
                   glm::normalize(glm::vec3(0.3f, 0, std::sqrt(0.91f)))},
        PlacedCase{"MirroredAndMoved",
                   glm::scale(kIdentity, {-1, 1, 1}) * glm::translate(kIdentity, {2, 0, 0}),
                   {-8, 0, 0.1f},
                   {1, 0, 0},
                   6 - std::sqrt(0.99f),
                   {-1, 0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(PhysicsScene, MovingAMeshColliderMovesItsHits) {
    PhysicsScene scene;
    const ColliderId id = scene.Add(MeshShape{Head()});
    ASSERT_TRUE(scene.Raycast({0, 0, 5}, {0, 0, -1}));
    scene.SetMeshTransform(id, glm::translate(kIdentity, {0, 5, 0}));
    EXPECT_FALSE(scene.Raycast({0, 0, 5}, {0, 0, -1}));
    const auto hit = scene.Raycast({0, 5, 5}, {0, 0, -1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 5.0f, 1e-4f);
    // The transform replaces the former one. If the two added up, -5 after +5 would bring the head
    // back to y = 0 and the sweep at y = -5 would miss.
    scene.SetMeshTransform(id, glm::translate(kIdentity, {0, -5, 0}));
    EXPECT_FALSE(scene.Raycast({0, 5, 5}, {0, 0, -1}));
    EXPECT_TRUE(scene.SphereCast({0, -5, 5}, 0.3f, {0, 0, -1}));
}

// The mesh is changed through the shared pointer and the scene is not told, so it has to notice by
// itself. The loop covers a mesh used where it lies and one placed by a transform, which the scene
// must transform afresh.
TEST(PhysicsScene, ReBakingASharedMeshInPlaceIsPickedUp) {
    for (const glm::mat4& placement : {kIdentity, glm::translate(kIdentity, {0, 0, 1})}) {
        PhysicsScene scene;
        const auto mesh = Head();
        scene.Add(MeshShape{mesh, placement});
        // GLM matrices are stored by column, so column 3 holds the translation.
        const glm::vec3 shift = glm::vec3(placement[3]);
        // This cast comes before the change on purpose: whatever the scene keeps from the old
        // triangles is in place by the time they are replaced.
        ASSERT_TRUE(scene.Raycast(glm::vec3(0, 0, 5) + shift, {0, 0, -1}));
        const physics_test::MeshData moved = physics_test::UvSphere(32, 16, 1.0f, {0, 4, 0});
        mesh->Assign(moved.positions, moved.indices, moved.uvs);
        EXPECT_FALSE(scene.Raycast(glm::vec3(0, 0, 5) + shift, {0, 0, -1}));
        const auto hit = scene.Raycast(glm::vec3(0, 4, 5) + shift, {0, 0, -1});
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, 4.0f, 1e-4f);
    }
}

// The sphere's surface at distance 2.5 would win an ordinary cast, and the head's layer would hide
// it from the default mask. Neither counts here, but the reach and the enabled flag still do.
TEST(PhysicsScene, RaycastColliderLooksAtOneColliderWhateverItsLayer) {
    PhysicsScene scene;
    scene.Add(SphereShape{{0, 0, 2}, 0.5f});
    const ColliderId head = scene.Add(MeshShape{Head()}, {kIgnoreRaycastLayer});
    const auto hit = scene.RaycastCollider(head, {0, 0, 5}, {0, 0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->colliderId, head);
    EXPECT_NEAR(hit->distance, 4.0f, 0.03f);
    EXPECT_FALSE(scene.RaycastCollider(head, {0, 0, 5}, {0, 0, -1}, 3.0f));
    scene.SetEnabled(head, false);
    EXPECT_FALSE(scene.RaycastCollider(head, {0, 0, 5}, {0, 0, -1}));
}

TEST(PhysicsScene, ClosestPointOfEachKind) {
    PhysicsScene scene;
    const ColliderId ball = scene.Add(SphereShape{{0, 0, 0}, 1});
    const ColliderId head = scene.Add(MeshShape{Head({10, 0, 0})});
    EXPECT_NEAR(glm::distance(*scene.ClosestPoint(ball, {0, 4, 0}), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
    // A point inside a solid shape is its own closest point. Nothing is computed from it, so the
    // comparison is exact.
    EXPECT_EQ(*scene.ClosestPoint(ball, {0, 0.5f, 0}), glm::vec3(0, 0.5f, 0));
    // A mesh answers with its surface even from inside.
    EXPECT_NEAR(glm::distance(*scene.ClosestPoint(head, {10, 0, 0}), glm::vec3(10, 0, 0)), 1.0f, 0.03f);
    EXPECT_NEAR(scene.ClosestPoint(head, {10, 5, 0})->y, 1.0f, 1e-4f);
    scene.Remove(ball);
    // A removed collider gives an empty result rather than a point.
    EXPECT_FALSE(scene.ClosestPoint(ball, {0, 0, 0}));
}

}  // namespace
}  // namespace eng
