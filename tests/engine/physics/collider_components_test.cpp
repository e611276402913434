// Collider components in a world: they join the world's physics when enabled, follow their
// object's transform without being told, leave when disabled or destroyed, and hits name them.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <ostream>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/physics/test_meshes.h"

namespace eng {
namespace {

// Puts collider components on scene objects and queries them through the static Physics functions,
// which take no world argument and answer from the current one. An enabled collider on an active
// object is present in the world's physics scene, and a hit on its shape leads back to the
// component. One table places each kind of collider by position, rotation and scale, and another
// fixture bakes skinned poses into a mesh collider. The last test needs the opposite setting, with
// no world alive.
constexpr float kInf = std::numeric_limits<float>::infinity();

class ColliderComponents : public ::testing::Test {
protected:
    std::shared_ptr<TriangleMesh> HeadMesh() {
        const physics_test::MeshData d = physics_test::UvSphere(32, 16);
        return std::make_shared<TriangleMesh>(d.positions, d.indices, d.uvs);
    }
    // The ray runs along -z from z = 10 by default, so a surface at height z on the axis is met at
    // distance 10 - z.
    std::optional<RaycastHit> Forward(glm::vec3 from = {0, 0, 10}) {
        return Physics::Raycast(from, {0, 0, -1});
    }

    // This member is what the Physics calls in the tests act on; without a living world they hit
    // nothing, as the last test shows.
    World world;
};

TEST_F(ColliderComponents, HitNamesTheComponentAndFollowsTheObject) {
    SceneObject& ball = world.CreateObject("Ball");
    SphereCollider& sphere = ball.AddComponent<SphereCollider>();
    sphere.SetRadius(1.0f);

    auto hit = Forward();
    ASSERT_TRUE(hit);
    // Addresses are compared, so the hit must name this very component and not one like it.
    EXPECT_EQ(hit->collider.Get(), &sphere);
    EXPECT_EQ(&hit->collider->Owner(), &ball);
    EXPECT_NEAR(hit->distance, 9.0f, 1e-5f);

    // Moved this frame, cast this frame: no update in between.
    ball.SetPosition({0, 0, 4});
    hit = Forward();
    ASSERT_TRUE(hit);
    // The centre is now at z = 4 and the front at z = 5, so the distance drops from 9 to 10 - 5 =
    // 5.
    EXPECT_NEAR(hit->distance, 5.0f, 1e-5f);
    // At x = 3 the sphere spans x from 2 to 4, clear of the ray at x = 0.
    ball.SetPosition({3, 0, 0});
    EXPECT_FALSE(Forward());
}

TEST_F(ColliderComponents, ChildCollidersFollowTheirParent) {
    SceneObject& customer = world.CreateObject("Customer");
    SceneObject& head = customer.CreateChild("Head");
    head.SetLocalPosition({0, 1.5f, 0});
    head.AddComponent<SphereCollider>().SetRadius(0.25f);
    ASSERT_TRUE(Forward({0, 1.5f, 10}));
    customer.SetPosition({99, 0, 0});  // waiting beside the stage
    // Only the parent was moved, so the child's collider must have taken its place from the whole
    // chain of transforms: 99 from the customer, 1.5 from the head.
    EXPECT_FALSE(Forward({0, 1.5f, 10}));
    const auto hit = Forward({99, 1.5f, 10});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.z, 0.25f, 1e-5f);
}

TEST_F(ColliderComponents, DisabledInactiveAndDestroyedCollidersAreNotHit) {
    SceneObject& ball = world.CreateObject("Ball");
    SphereCollider& sphere = ball.AddComponent<SphereCollider>();
    const auto hit = Forward();
    ASSERT_TRUE(hit);
    // Keeps a handle past the object's destruction; it must then read as empty, where a plain
    // pointer would dangle.
    const Ref<Collider> kept = hit->collider;

    // The component's enabled flag and the object's active flag are tried one at a time: either
    // alone takes the collider out, and setting it back restores the hit.
    sphere.SetEnabled(false);
    EXPECT_FALSE(Forward());
    EXPECT_FALSE(sphere.IsRegistered());
    sphere.SetEnabled(true);
    EXPECT_TRUE(Forward());

    ball.SetActive(false);
    EXPECT_FALSE(Forward());
    ball.SetActive(true);
    EXPECT_TRUE(Forward());

    ball.Destroy();
    // One tick passes between Destroy and the checks, so the test promises nothing about queries
    // made in the moment between.
    world.Tick(0.016f);
    EXPECT_FALSE(Forward());
    EXPECT_FALSE(kept);
    // The component count and the shape count are checked apart, since a shape left behind in the
    // scene could still be hit with no component to name.
    EXPECT_EQ(PhysicsWorld::Of(world).ColliderCount(), 0u);
    EXPECT_EQ(PhysicsWorld::Of(world).Scene().Count(), 0u);
}

TEST_F(ColliderComponents, LayerDecidesWhichMasksSeeIt) {
    SceneObject& prop = world.CreateObject("Prop");
    SphereCollider& sphere = prop.AddComponent<SphereCollider>();
    sphere.SetLayer(kIgnoreRaycastLayer);
    // The same ray is cast twice and only the mask differs: the default one leaves this layer out,
    // while kAllLayers brings it back.
    EXPECT_FALSE(Physics::Raycast({0, 0, 10}, {0, 0, -1}));
    EXPECT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, -1}, kInf, kAllLayers));
    {
        LogCapture log;
        // 32 is the first number past the valid range of 0 to 31. The setter must warn and keep
        // the old layer, which is checked below.
        sphere.SetLayer(32);
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 "Collider layer must be between 0 and 31; the layer was not changed."));
    }
    EXPECT_EQ(sphere.Layer(), kIgnoreRaycastLayer);
    // A collider asked directly answers whatever its layer.
    EXPECT_TRUE(sphere.Raycast({0, 0, 10}, {0, 0, -1}));
}

TEST_F(ColliderComponents, FieldsFromDataShapeTheCollider) {
    SceneObject& prop = world.CreateObject("Prop");
    prop.SetActive(false);  // as the loader does: fields first, then activation
    SphereCollider& sphere = prop.AddComponent<SphereCollider>();
    LoadContext ctx;
    ApplyFields(sphere, nlohmann::json{{"layer", 6}, {"center", {0, 2, 0}}, {"radius", 0.5}}, ctx);
    prop.SetActive(true);
    // The two masks are complements, so together they show that the collider sits on layer 6 and
    // on no other.
    EXPECT_FALSE(Physics::Raycast({0, 2, 10}, {0, 0, -1}, kInf, ~LayerBit(6)));
    const auto hit = Physics::Raycast({0, 2, 10}, {0, 0, -1}, kInf, LayerBit(6));
    ASSERT_TRUE(hit);
    // The loaded centre puts the sphere on the ray at y = 2, and the loaded radius puts its front
    // at z = 0.5, hence 10 - 0.5 = 9.5.
    EXPECT_NEAR(hit->distance, 9.5f, 1e-5f);
}

// Each kind of collider on an object placed by a transform, cast along -z from z = 10.
struct PlacementCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    std::string name;
    // Adds the collider; the test calls it after the object has been placed, so the shape must
    // pick up a transform that is already set.
    std::function<void(SceneObject&)> build;
    glm::vec3 position;
    glm::vec3 eulerDegrees;
    glm::vec3 scale;
    glm::vec3 rayStart;  // x and y of the ray
    float expectedZ;     // where it meets the collider; NaN: a miss
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlacementCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class ColliderPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ColliderPlacement, WorldShapeFollowsPositionRotationAndScale) {
    const PlacementCase& c = GetParam();
    World world;
    SceneObject& object = world.CreateObject("Object");
    object.SetLocalPosition(c.position);
    object.SetLocalEulerAngles(c.eulerDegrees);
    object.SetLocalScale(c.scale);
    c.build(object);
    const auto hit = Physics::Raycast({c.rayStart.x, c.rayStart.y, 10}, {0, 0, -1});
    // NaN is unequal even to itself, so comparing with kMiss would not recognise a miss.
    if (std::isnan(c.expectedZ)) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    // The margin leaves room for the mesh case, whose flat facets lie slightly inside the round
    // sphere.
    EXPECT_NEAR(hit->point.z, c.expectedZ, 0.03f);
}

const float kMiss = std::numeric_limits<float>::quiet_NaN();

// Expected heights follow from the shapes by hand. The first sphere has radius 1 and scales 1, 3,
// 1; the largest counts on every axis, so its front is at z = 3. The scaled box has a default side
// of 1, which becomes 4 along z; half of that from a centre at z = 1 gives 3. The box missed
// beside it ends at x = 0.5, short of the ray at 0.6.
INSTANTIATE_TEST_SUITE_P(
    Table, ColliderPlacement,
    ::testing::Values(
        PlacementCase{"SphereRadiusTakesTheLargestScale",
                      [](SceneObject& o) { o.AddComponent<SphereCollider>().SetRadius(1); },
                      {0, 0, 0},
                      {0, 0, 0},
                      {1, 3, 1},
                      {0, 0, 0},
                      3},
        PlacementCase{"SphereCentreIsInObjectSpace",
                      [](SceneObject& o) {
                          // A quarter turn about y carries the centre from (0, 0, 1) to (1, 0, 0),
                          // which is why the ray runs at x = 1; the default radius then gives z =
                          // 0.5.
                          o.AddComponent<SphereCollider>().SetCenter({0, 0, 1});
                      },
                      {0, 0, 0},
                      {0, 90, 0},
                      {1, 1, 1},
                      {1, 0, 0},
                      0.5f},
        PlacementCase{"BoxTurnedShowsItsLongSide",
                      [](SceneObject& o) {
                          // Turned about y, the side of 6 lies along z from -3 to 3.
                          o.AddComponent<BoxCollider>().SetSize({6, 1, 1});
                      },
                      {0, 0, 0},
                      {0, 90, 0},
                      {1, 1, 1},
                      {0, 0, 0},
                      3},
        PlacementCase{"BoxScaled",
                      [](SceneObject& o) { o.AddComponent<BoxCollider>(); },
                      {0, 0, 1},
                      {0, 0, 0},
                      {1, 1, 4},
                      {0, 0, 0},
                      3},
        PlacementCase{"BoxMissedBesideIt",
                      [](SceneObject& o) { o.AddComponent<BoxCollider>(); },
                      {0, 0, 0},
                      {0, 0, 0},
                      {1, 1, 1},
                      {0.6f, 0, 0},
                      kMiss},
        PlacementCase{"CapsuleAlongZ",
                      [](SceneObject& o) {
                          auto& c = o.AddComponent<CapsuleCollider>();
                          c.SetDirection(CapsuleAxis::Z);
                          // The height includes the round ends, so 4 reaches z = 2. In the upright
                          // case below, the straight part ends at 2 - 0.5 = 1.5, so a ray at y =
                          // 1.4 still meets the side at z = 0.5.
                          c.SetHeight(4);
                      },
                      {0, 0, 0},
                      {0, 0, 0},
                      {1, 1, 1},
                      {0, 0, 0},
                      2},
        PlacementCase{"CapsuleUprightSeenSideways",
                      [](SceneObject& o) { o.AddComponent<CapsuleCollider>().SetHeight(4); },
                      {0, 0, 0},
                      {0, 0, 0},
                      {1, 1, 1},
                      {0, 1.4f, 0},
                      0.5f},
        PlacementCase{"CapsuleTippedOverByRotation",
                      [](SceneObject& o) { o.AddComponent<CapsuleCollider>().SetHeight(4); },
                      {0, 0, 0},
                      {90, 0, 0},
                      {1, 1, 1},
                      {0, 0, 0},
                      2},
        PlacementCase{"CapsuleShorterThanItsWidthIsASphere",
                      [](SceneObject& o) {
                          auto& c = o.AddComponent<CapsuleCollider>();
                          c.SetRadius(1);
                          // Less than twice the radius, so no straight part is left; the radius
                          // wins and the front is at z = 1, not 0.25.
                          c.SetHeight(0.5f);
                          c.SetDirection(CapsuleAxis::Z);
                      },
                      {0, 0, 0},
                      {0, 0, 0},
                      {1, 1, 1},
                      {0, 0, 0},
                      1},
        PlacementCase{"MeshTurnedCustomer",
                      [](SceneObject& o) {
                          // The sphere is built off-centre at x = 2; the turn of -90 degrees about
                          // y carries it to z = 2, with its front at 3.
                          const physics_test::MeshData d = physics_test::UvSphere(32, 16, 1.0f, {2, 0, 0});
                          o.AddComponent<MeshCollider>().SetSharedMesh(
                              std::make_shared<TriangleMesh>(d.positions, d.indices, d.uvs));
                      },
                      {0, 0, 0},
                      {0, -90, 0},
                      {1, 1, 1},
                      {0, 0, 0},
                      3}),
    [](const auto& info) { return info.param.name; });

// The head: a skinned mesh whose pose is baked into its mesh collider.
class BakedHead : public ColliderComponents {
protected:
    // The world belongs to the base class and so exists before head is bound to an object in it.
    // The members are initialised in the order they are declared, whatever order is written here.
    BakedHead() : data(physics_test::UvSphere(32, 16)), head(world.CreateObject("Head")) {
        head.SetPosition({5, 0, 0});
        for (const glm::vec3& p : data.positions) {
            // Vertices of the upper half follow joint 1 and the rest joint 0. The threshold lies
            // just above zero so that rounding in the equator's y cannot split that ring between
            // the two.
            joints.push_back(glm::u8vec4(p.y > 0.01f ? 1 : 0, 0, 0, 0));
            // The whole weight is on the first slot, so the other three joint numbers have no
            // influence.
            weights.push_back(glm::vec4(1, 0, 0, 0));
        }
        collider = &head.AddComponent<MeshCollider>();
    }
    // Positions, uvs, joints and weights run in step, one entry for each vertex, which the
    // constructor's loop ensures.
    SkinnedMeshSource Source() const { return {data.positions, data.uvs, data.indices, joints, weights}; }

    physics_test::MeshData data;
    std::vector<glm::u8vec4> joints;
    std::vector<glm::vec4> weights;
    SceneObject& head;
    MeshCollider* collider = nullptr;
};

TEST_F(BakedHead, BakedPoseLandsWhereTheBonesAreThenRidesWithTheObject) {
    EXPECT_FALSE(Physics::Raycast({5, 0, 10}, {0, 0, -1}));  // nothing baked yet
    // World-space skin matrices: the head's bones stand where the head object is.
    const glm::mat4 atHead = glm::translate(glm::mat4(1), {5, 0, 0});
    glm::mat4 bones[] = {atHead, atHead};
    ASSERT_TRUE(collider->BakeSkinned(Source(), bones));
    // The ray runs 0.1 off the axis in x and z, away from the pole where many triangles share a
    // corner. The sphere is about 0.99 high there, within the margin of 1.
    auto crown = Physics::Raycast({5.1f, 10, 0.1f}, {0, -1, 0});
    ASSERT_TRUE(crown);
    EXPECT_EQ(crown->collider.Get(), collider);
    EXPECT_NEAR(crown->point.y, 1.0f, 0.03f);

    // The crown bone rises; after the bake the hit rises with it.
    bones[1] = glm::translate(atHead, {0, 0.5f, 0});
    ASSERT_TRUE(collider->BakeSkinned(Source(), bones));
    crown = Physics::Raycast({5.1f, 10, 0.1f}, {0, -1, 0});
    ASSERT_TRUE(crown);
    EXPECT_NEAR(crown->point.y, 1.5f, 0.03f);

    // Walking off carries the baked mesh along without another bake.
    head.SetPosition({-5, 0, 0});
    EXPECT_FALSE(Physics::Raycast({5.1f, 10, 0.1f}, {0, -1, 0}));
    // The ray keeps its offset of 0.1 from the head's new centre at x = -5. The bones were given
    // in world space, yet the raised crown is found here, so the baked shape is held relative to
    // the object.
    crown = Physics::Raycast({-4.9f, 10, 0.1f}, {0, -1, 0});
    ASSERT_TRUE(crown);
    EXPECT_NEAR(crown->point.y, 1.5f, 0.03f);
}

TEST_F(BakedHead, ScaledToNothingIsNotBaked) {
    head.SetLocalScale(glm::vec3(0));
    const glm::mat4 bones[] = {glm::mat4(1), glm::mat4(1)};
    LogCapture log;
    // A zero scale has no inverse, so a world-space pose cannot be expressed in the object's own
    // space; the bake must refuse and warn.
    EXPECT_FALSE(collider->BakeSkinned(Source(), bones));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Mesh collider's object is scaled to nothing; the collider was not baked."));
}

TEST_F(ColliderComponents, ClosestPointOfAComponent) {
    SceneObject& prop = world.CreateObject("Prop");
    prop.SetPosition({0, 2, 0});
    SphereCollider& sphere = prop.AddComponent<SphereCollider>();
    const auto p = sphere.ClosestPoint({0, 10, 0});
    ASSERT_TRUE(p);
    EXPECT_NEAR(glm::distance(*p, glm::vec3(0, 2.5f, 0)), 0.0f, 1e-5f);
    sphere.SetEnabled(false);
    // Being disabled silences even a direct question, unlike the layer, which direct queries
    // ignore.
    EXPECT_FALSE(sphere.ClosestPoint({0, 10, 0}));
}

TEST_F(ColliderComponents, AllHitsNameEveryComponentNearestFirst) {
    SceneObject& a = world.CreateObject("A");
    SceneObject& b = world.CreateObject("B");
    a.SetPosition({0, 0, -3});
    b.SetPosition({0, 0, 3});
    SphereCollider& far = a.AddComponent<SphereCollider>();
    BoxCollider& near = b.AddComponent<BoxCollider>();
    // The farther object was created first, so hits returned in creation order would fail the
    // checks below.
    const auto hits = Physics::RaycastAll({0, 0, 10}, {0, 0, -1});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider.Get(), &near);
    EXPECT_EQ(hits[1].collider.Get(), &far);
    const auto swept = Physics::SphereCastAll({0, 0, 10}, 0.2f, {0, 0, -1});
    ASSERT_EQ(swept.size(), 2u);
    EXPECT_EQ(swept[0].collider.Get(), &near);
    // At x = 0.6 a ray would pass the box, whose side is at 0.5, but a radius of 0.2 reaches in to
    // 0.4. The sphere behind is in reach too, as 0.6 is less than 0.5 + 0.2, so the nearer one
    // must win.
    const auto first = Physics::SphereCast({0.6f, 0, 10}, 0.2f, {0, 0, -1});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->collider.Get(), &near);
}

TEST_F(ColliderComponents, BareShapesInTheSceneHaveNoComponent) {
    PhysicsWorld::Of(world).Scene().Add(SphereShape{{0, 0, 0}, 1});
    const auto hit = Forward();
    ASSERT_TRUE(hit);
    // A hit can be real and still carry no component, so callers have to test collider before
    // using it.
    EXPECT_FALSE(hit->collider);
}

TEST(PhysicsWithoutAWorld, HitsNothingAndSaysSo) {
    // The test means something only if no earlier test left a world alive, so it stops here
    // otherwise.
    ASSERT_EQ(World::Current(), nullptr);
    LogCapture log;
    EXPECT_FALSE(Physics::Raycast({0, 0, 10}, {0, 0, -1}));
    EXPECT_TRUE(Physics::SphereCastAll({0, 0, 10}, 1, {0, 0, -1}).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics query made with no world; nothing was hit."));
}

}  // namespace
}  // namespace eng
