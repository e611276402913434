// Ray and sphere casts against a mesh collider shaped like a head (a closed UV sphere), through
// the physics scene: hits, misses, texture coordinates at the hit, layer masks, unlimited length,
// and casts that start inside.

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <ostream>

#include <glm/gtc/constants.hpp>

#include "engine/physics/physics_scene.h"
#include "tests/engine/physics/test_meshes.h"

namespace eng {
namespace {

using physics_test::MeshData;

// Casts rays and spheres through a physics scene at a faceted unit sphere and compares each hit
// with the answer worked out for the true sphere. The segment and ring counts build the mesh and
// also set the tolerances, so the two change together. A second table uses a flat square, where
// texture coordinates can be checked almost exactly. The last tests look at the sphere from inside
// and compare a ray with a very thin swept sphere.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kHeadLayer = 5;
constexpr int kSegments = 48;
constexpr int kRings = 24;
// The facets lie inside the true sphere by at most 1 - cos(pi/rings) * cos(pi/segments).
const float kFacetDepth = 1.0f - std::cos(glm::pi<float>() / kRings) * std::cos(glm::pi<float>() / kSegments);

// The texture coordinate the sphere mesh gives a direction from its centre.
glm::vec2 UvOfDirection(glm::vec3 d) {
    d = glm::normalize(d);
    float phi = std::atan2(d.z, d.x);
    // atan2 returns angles from -pi to pi, while u runs from 0 to 1 once round. For (0, 0, -1) the
    // angle -pi/2 becomes 3pi/2, so u = 0.75 and v = 0.5.
    if (phi < 0) phi += glm::two_pi<float>();
    // Rounding can leave a unit vector's y just beyond 1, where acos gives NaN; the clamp prevents
    // that. v is 0 at the top and 1 at the bottom.
    return {phi / glm::two_pi<float>(), std::acos(glm::clamp(d.y, -1.0f, 1.0f)) / glm::pi<float>()};
}

std::shared_ptr<TriangleMesh> MakeMesh(const MeshData& data, bool twoSided = false) {
    auto mesh = std::make_shared<TriangleMesh>(data.positions, data.indices, data.uvs);
    mesh->SetTwoSided(twoSided);
    return mesh;
}

struct MeshCastCase {
    std::string name;
    glm::vec3 origin;
    // Need not have unit length: one case passes (2, 0, 0) and still expects its distance in world
    // units.
    glm::vec3 dir;
    float radius;  // 0: a ray
    float maxDistance;
    LayerMask mask;
    bool hits;
    float distance = 0;  // on the true sphere; facets may lie up to kFacetDepth deeper
    glm::vec3 point{0};
};

void PrintTo(const MeshCastCase& c, std::ostream* os) {
    *os << c.name;
}

class HeadMeshCasts : public ::testing::TestWithParam<MeshCastCase> {
protected:
    HeadMeshCasts() {
        // The pointer handed over here is already set, since default member initialisers run
        // before the constructor's body.
        id = scene.Add(MeshShape{MakeMesh(physics_test::UvSphere(kSegments, kRings))},
                       {kHeadLayer, true, userData});
    }
    // Exists only for its address, a pointer value that the hit must hand back unchanged.
    int owner = 0;
    void* userData = &owner;
    PhysicsScene scene;
    ColliderId id;
};

TEST_P(HeadMeshCasts, MatchesTheSphereItApproximates) {
    const MeshCastCase& c = GetParam();
    const std::optional<RaycastHit> hit =
        c.radius > 0 ? scene.SphereCast(c.origin, c.radius, c.dir, c.maxDistance, c.mask)
                     : scene.Raycast(c.origin, c.dir, c.maxDistance, c.mask);
    // Stops the test on a mismatch, so that past the next line both the hit and the expected
    // values exist.
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!hit) return;
    EXPECT_EQ(hit->colliderId, id);
    EXPECT_EQ(hit->userData, userData);
    EXPECT_GE(hit->triangleIndex, 0);
    // With 48 segments and 24 rings the facets lie at most about 0.0107 deep, which makes the
    // slack about 0.016.
    const float slack = kFacetDepth * 1.5f + 1e-4f;
    EXPECT_NEAR(hit->distance, c.distance, slack);
    EXPECT_NEAR(glm::distance(hit->point, c.point), 0.0f, slack + 0.01f);
    // Facet normals lean from the true one by at most about one facet's angle.
    EXPECT_GT(glm::dot(hit->normal, glm::normalize(c.point)), std::cos(glm::pi<float>() / kRings));
    const glm::vec2 expectedUv = UvOfDirection(c.point);
    // One segment's width of error is allowed. Keep new cases away from the seam at +x, where u
    // jumps from 1 back to 0 and near neighbours would look far apart.
    EXPECT_NEAR(hit->textureCoord.x, expectedUv.x, 1.0f / kSegments);
    EXPECT_NEAR(hit->textureCoord.y, expectedUv.y, 1.0f / kRings);
}

// 1 - 0.3 * 0.3 - 0.2 * 0.2 = 0.87, so the height is about 0.933.
const float kTopY = std::sqrt(1.0f - 0.13f);  // where x = 0.3, z = 0.2 meets the unit sphere

// A swept sphere touches when its centre is 1 + 0.5 = 1.5 from the middle. Travelling at height
// 1.2, that happens at z = sqrt(2.25 - 1.44) = 0.9, so it has gone 5 - 0.9 = 4.1, and the contact
// (0, 1.2, 0.9) / 1.5 is (0, 0.8, 0.6). At height 1.6 it passes by. A start at z = 1.3 is already
// within 1.5, and such a cast is expected to report nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, HeadMeshCasts,
    ::testing::Values(
        MeshCastCase{"RayFromTheFront", {0, 0, 5}, {0, 0, -1}, 0, kInf, kAllLayers, true, 4, {0, 0, 1}},
        MeshCastCase{"RayFromTheLeft",
                     {-5, 0.1f, 0},
                     {2, 0, 0},
                     0,
                     kInf,
                     kAllLayers,
                     true,
                     5 - std::sqrt(0.99f),
                     {-std::sqrt(0.99f), 0.1f, 0}},
        MeshCastCase{"RayOntoTheCrown",
                     {0.3f, 5, 0.2f},
                     {0, -1, 0},
                     0,
                     kInf,
                     kAllLayers,
                     true,
                     5 - kTopY,
                     {0.3f, kTopY, 0.2f}},
        MeshCastCase{"RayPassesBeside", {0, 1.1f, 5}, {0, 0, -1}, 0, kInf, kAllLayers, false},
        MeshCastCase{"RayPointsAway", {0, 0, 5}, {0, 0, 1}, 0, kInf, kAllLayers, false},
        MeshCastCase{"RayTooShort", {0, 0, 5}, {0, 0, -1}, 0, 3.9f, kAllLayers, false},
        MeshCastCase{"RayLongEnough", {0, 0, 5}, {0, 0, -1}, 0, 4.1f, kAllLayers, true, 4, {0, 0, 1}},
        MeshCastCase{
            "RayUnlimitedFromFarAway", {0, 0, 1000}, {0, 0, -1}, 0, kInf, kAllLayers, true, 999, {0, 0, 1}},
        MeshCastCase{"RayFromInsideSeesOnlyBackFaces", {0, 0, 0}, {0, 0, 1}, 0, kInf, kAllLayers, false},
        MeshCastCase{"RayDefaultMaskSeesTheHeadLayer",
                     {0, 0, 5},
                     {0, 0, -1},
                     0,
                     kInf,
                     kDefaultRaycastLayers,
                     true,
                     4,
                     {0, 0, 1}},
        MeshCastCase{"RayMaskOfTheHeadLayerOnly",
                     {0, 0, 5},
                     {0, 0, -1},
                     0,
                     kInf,
                     LayerBit(kHeadLayer),
                     true,
                     4,
                     {0, 0, 1}},
        MeshCastCase{
            "RayMaskWithoutTheHeadLayer", {0, 0, 5}, {0, 0, -1}, 0, kInf, ~LayerBit(kHeadLayer), false},
        MeshCastCase{
            "SphereFromTheFront", {0, 0, 5}, {0, 0, -1}, 0.5f, kInf, kAllLayers, true, 3.5f, {0, 0, 1}},
        MeshCastCase{"SphereCatchesWhatTheRayMisses",
                     {0, 1.2f, 5},
                     {0, 0, -1},
                     0.5f,
                     kInf,
                     kAllLayers,
                     true,
                     4.1f,
                     {0, 0.8f, 0.6f}},
        MeshCastCase{"SpherePassesBeside", {0, 1.6f, 5}, {0, 0, -1}, 0.5f, kInf, kAllLayers, false},
        MeshCastCase{"SphereTooShort", {0, 0, 5}, {0, 0, -1}, 0.5f, 3.4f, kAllLayers, false},
        MeshCastCase{
            "SphereUnlimited", {0, 0, -1000}, {0, 0, 1}, 0.05f, kInf, kAllLayers, true, 998.95f, {0, 0, -1}},
        MeshCastCase{
            "SphereStartingOnTheSurfaceIsNotHit", {0, 0, 1.3f}, {0, 0, -1}, 0.5f, kInf, kAllLayers, false},
        MeshCastCase{"SphereMaskWithoutTheHeadLayer", {0, 0, 5}, {0, 0, -1}, 0.5f, kInf, LayerBit(0), false}),
    [](const auto& info) { return info.param.name; });

// The square faces +z with uv = (x + 0.5, y + 0.5): texture coordinates at the hit are exact.
struct SquareCase {
    std::string name;
    glm::vec3 origin;
    glm::vec3 dir;
    bool twoSided;
    bool hits;
    // Left at zero in cases that miss, where the test returns before reading it; the same goes for
    // the normal.
    glm::vec2 uv{0};
    glm::vec3 normal{0};
};

void PrintTo(const SquareCase& c, std::ostream* os) {
    *os << c.name;
}

class SquareCasts : public ::testing::TestWithParam<SquareCase> {};

TEST_P(SquareCasts, TextureCoordinateIsInterpolatedAtTheHit) {
    const SquareCase& c = GetParam();
    PhysicsScene scene;
    scene.Add(MeshShape{MakeMesh(physics_test::Square(), c.twoSided)});
    const auto hit = scene.Raycast(c.origin, c.dir);
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!hit) return;
    // The square is flat, so there is no facet error to allow for and the margin covers rounding
    // alone.
    EXPECT_NEAR(hit->textureCoord.x, c.uv.x, 1e-5f);
    EXPECT_NEAR(hit->textureCoord.y, c.uv.y, 1e-5f);
    EXPECT_NEAR(hit->point.z, 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-5f);
}

// The slanted ray goes from (-1, 0.25, 1) along (1, 0, -1) and meets z = 0 at (0, 0.25), hence uv
// (0.5, 0.75). The corner at (0.5, 0.5) counts as part of the square.
INSTANTIATE_TEST_SUITE_P(
    Table, SquareCasts,
    ::testing::Values(
        SquareCase{"Centre", {0, 0, 3}, {0, 0, -1}, false, true, {0.5f, 0.5f}, {0, 0, 1}},
        SquareCase{"LowerTriangle", {0.3f, -0.4f, 3}, {0, 0, -1}, false, true, {0.8f, 0.1f}, {0, 0, 1}},
        SquareCase{"UpperTriangle", {-0.45f, 0.2f, 3}, {0, 0, -1}, false, true, {0.05f, 0.7f}, {0, 0, 1}},
        SquareCase{"Slanted", {-1.0f, 0.25f, 1}, {1, 0, -1}, false, true, {0.5f, 0.75f}, {0, 0, 1}},
        SquareCase{"Corner", {0.5f, 0.5f, 3}, {0, 0, -1}, false, true, {1, 1}, {0, 0, 1}},
        SquareCase{"Outside", {0.6f, 0, 3}, {0, 0, -1}, false, false},
        SquareCase{"BackOfOneSided", {0.1f, 0.1f, -3}, {0, 0, 1}, false, false},
        SquareCase{
            "BackOfTwoSidedFacesTheRay", {0.1f, 0.1f, -3}, {0, 0, 1}, true, true, {0.6f, 0.6f}, {0, 0, -1}}),
    [](const auto& info) { return info.param.name; });

TEST(MeshCasts, TwoSidedHeadIsHitFromInsideOnItsFarWall) {
    PhysicsScene scene;
    scene.Add(MeshShape{MakeMesh(physics_test::UvSphere(kSegments, kRings), true)});
    // The same ray misses the one-sided mesh in the table above, so the two-sided flag alone makes
    // this hit.
    const auto hit = scene.Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 1.0f, kFacetDepth * 1.5f);
    EXPECT_LT(hit->normal.z, -0.99f);  // turned back against the ray
}

TEST(MeshCasts, RayHitAndSphereHitOfTheSameSpotAgreeOnTheTriangle) {
    PhysicsScene scene;
    scene.Add(MeshShape{MakeMesh(physics_test::UvSphere(kSegments, kRings))});
    // Steps are 7.5 degrees both ways, and this spot lies about 10.45 segments round and 11.2
    // rings down, clear of the lines between cells, where either neighbour could be named.
    const glm::vec3 origin(0.2f, 0.1f, 5), dir(0, 0, -1);
    const auto ray = scene.Raycast(origin, dir);
    const auto swept = scene.SphereCast(origin, 1e-4f, dir);
    ASSERT_TRUE(ray && swept);
    EXPECT_EQ(ray->triangleIndex, swept->triangleIndex);
    // The swept sphere stops short of the surface by about its radius of 1e-4, so the two
    // distances cannot be equal.
    EXPECT_NEAR(ray->distance, swept->distance, 2e-4f);
    EXPECT_NEAR(glm::distance(ray->textureCoord, swept->textureCoord), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace eng
