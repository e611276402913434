// Rays and swept spheres against spheres, boxes and capsules; expected values are worked out
// from the geometry of each case.

#include "engine/physics/shape_casts.h"

#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include <gtest/gtest.h>
#include <ostream>

#include <glm/gtc/quaternion.hpp>

namespace eng {
namespace {

using AnyShape = std::variant<SphereShape, BoxShape, CapsuleShape>;

// With this reach a row that expects a miss can miss only because of its geometry, not because the
// cast was too short.
constexpr float kInf = std::numeric_limits<float>::infinity();

const SphereShape kUnitSphere{{0, 0, 0}, 1.0f};
// Turned a quarter about y: the 1 x 2 x 3 half extents reach 3 along world x and 1 along world z.
const BoxShape kTurnedBox{{0, 0, 0}, {1, 2, 3}, glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0))};
// The two points are the ends of the inner segment. With the radius added, the capsule spans y =
// -1.5 to 1.5.
const CapsuleShape kUpright{{0, -1, 0}, {0, 1, 0}, 0.5f};

// The last three fields have defaults, so a row that expects a miss can stop after its hit flag.
struct CastCase {
    std::string name;
    AnyShape shape;
    glm::vec3 origin;
    glm::vec3 dir;
    float radius;  // 0: a ray
    float maxDistance;
    bool hits;
    // How far the ray, or the centre of the swept sphere, travels before contact.
    float distance = 0;
    // The contact on the surface of the shape, not the centre of the swept sphere. In SphereSwept
    // the centre stops at z = 1.5 while this point is at z = 1.
    glm::vec3 point{0};
    glm::vec3 normal{0};
};

void PrintTo(const CastCase& c, std::ostream* os) {
    *os << c.name;
}

// Lets one table drive both kinds of cast. The direction is normalized first, so distances come
// out in world units, and the visitor picks the overload that fits the shape held in the variant.
std::optional<ShapeHit> CastOnce(const CastCase& c) {
    const glm::vec3 dir = glm::normalize(c.dir);
    return std::visit(
        [&](const auto& s) {
            return c.radius > 0 ? SphereCastShape(s, c.origin, c.radius, dir, c.maxDistance)
                                : RaycastShape(s, c.origin, dir, c.maxDistance);
        },
        c.shape);
}

class ShapeCastTable : public ::testing::TestWithParam<CastCase> {};

TEST_P(ShapeCastTable, HitsWhereTheGeometrySays) {
    const CastCase& c = GetParam();
    const std::optional<ShapeHit> hit = CastOnce(c);
    ASSERT_EQ(hit.has_value(), c.hits);
    // Both sides agree on a miss here, and the remaining expected values are just defaults.
    if (!hit) return;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    // The length of the difference checks the three coordinates at once; the coordinates are
    // printed on failure because the length alone doesn't say which one is off.
    EXPECT_NEAR(glm::distance(hit->point, c.point), 0.0f, 1e-4f)
        << hit->point.x << " " << hit->point.y << " " << hit->point.z;
    EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-4f)
        << hit->normal.x << " " << hit->normal.y << " " << hit->normal.z;
}

// Height at which a line at x = 0.2 meets the capsule's top cap, whose centre is at y = 1 with
// radius 0.5: 1 + sqrt(0.25 - 0.04), about 1.458.
const float kSqrtTop = 1.0f + std::sqrt(0.25f - 0.04f);

// A swept sphere acts like a ray against the shape grown by its radius. SphereSweptGlancing: at
// height 1.2 and combined radius 1.5 the centre stops at z = 0.9, so 4.1 is travelled, and (0,
// 1.2, 0.9) / 1.5 gives the contact (0, 0.8, 0.6). BoxSweptOverEdge: the centre passes 0.3 above
// the edge, so radius 0.5 touches it 0.4 before x = 3, after 6.6. SphereSweptStartsTouching begins
// 1.3 from the centre, already within 1.5, and such a start counts as no hit, like a ray from
// inside.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeCastTable,
    ::testing::Values(
        CastCase{"SphereHeadOn", kUnitSphere, {0, 0, 5}, {0, 0, -1}, 0, kInf, true, 4, {0, 0, 1}, {0, 0, 1}},
        CastCase{"SphereOffCentre",
                 kUnitSphere,
                 {0, 0.6f, 5},
                 {0, 0, -1},
                 0,
                 kInf,
                 true,
                 4.2f,
                 {0, 0.6f, 0.8f},
                 {0, 0.6f, 0.8f}},
        CastCase{"SpherePassesBeside", kUnitSphere, {0, 1.01f, 5}, {0, 0, -1}, 0, kInf, false},
        CastCase{"SphereFromInsideIsNotHit", kUnitSphere, {0, 0, 0}, {0, 0, 1}, 0, kInf, false},
        CastCase{"SphereBehindTheRay", kUnitSphere, {0, 0, 5}, {0, 0, 1}, 0, kInf, false},
        CastCase{"SphereJustOutOfReach", kUnitSphere, {0, 0, 5}, {0, 0, -1}, 0, 3.99f, false},
        CastCase{
            "SphereJustInReach", kUnitSphere, {0, 0, 5}, {0, 0, -1}, 0, 4.01f, true, 4, {0, 0, 1}, {0, 0, 1}},
        CastCase{
            "SphereSwept", kUnitSphere, {0, 0, 5}, {0, 0, -1}, 0.5f, kInf, true, 3.5f, {0, 0, 1}, {0, 0, 1}},
        CastCase{"SphereSweptGlancing",
                 kUnitSphere,
                 {0, 1.2f, 5},
                 {0, 0, -1},
                 0.5f,
                 kInf,
                 true,
                 4.1f,
                 {0, 0.8f, 0.6f},
                 {0, 0.8f, 0.6f}},
        CastCase{"SphereSweptStartsTouching", kUnitSphere, {0, 0, 1.3f}, {0, 0, -1}, 0.5f, kInf, false},
        CastCase{"BoxLongSide", kTurnedBox, {10, 0, 0}, {-1, 0, 0}, 0, kInf, true, 7, {3, 0, 0}, {1, 0, 0}},
        CastCase{"BoxShortSide", kTurnedBox, {0, 0, 10}, {0, 0, -1}, 0, kInf, true, 9, {0, 0, 1}, {0, 0, 1}},
        CastCase{"BoxFromBelow",
                 kTurnedBox,
                 {1, -10, 0.5f},
                 {0, 1, 0},
                 0,
                 kInf,
                 true,
                 8,
                 {1, -2, 0.5f},
                 {0, -1, 0}},
        CastCase{"BoxPassesAbove", kTurnedBox, {0, 2.5f, 10}, {0, 0, -1}, 0, kInf, false},
        CastCase{"BoxFromInsideIsNotHit", kTurnedBox, {0, 0, 0}, {1, 0, 0}, 0, kInf, false},
        CastCase{
            "BoxSweptFace", kTurnedBox, {10, 0, 0}, {-1, 0, 0}, 0.5f, kInf, true, 6.5f, {3, 0, 0}, {1, 0, 0}},
        CastCase{"BoxSweptOverEdge",
                 kTurnedBox,
                 {10, 2.3f, 0},
                 {-1, 0, 0},
                 0.5f,
                 kInf,
                 true,
                 6.6f,
                 {3, 2, 0},
                 {0.8f, 0.6f, 0}},
        CastCase{"BoxSweptMissesEdge", kTurnedBox, {10, 2.55f, 0}, {-1, 0, 0}, 0.5f, kInf, false},
        CastCase{
            "CapsuleSide", kUpright, {5, 0, 0}, {-1, 0, 0}, 0, kInf, true, 4.5f, {0.5f, 0, 0}, {1, 0, 0}},
        CastCase{"CapsuleTop", kUpright, {0, 5, 0}, {0, -1, 0}, 0, kInf, true, 3.5f, {0, 1.5f, 0}, {0, 1, 0}},
        CastCase{"CapsuleCap",
                 kUpright,
                 {5, 1.4f, 0},
                 {-1, 0, 0},
                 0,
                 kInf,
                 true,
                 4.7f,
                 {0.3f, 1.4f, 0},
                 {0.6f, 0.8f, 0}},
        CastCase{"CapsuleDownTheAxisOffCentre",
                 kUpright,
                 {0.2f, 5, 0},
                 {0, -1, 0},
                 0,
                 kInf,
                 true,
                 5 - kSqrtTop,
                 {0.2f, kSqrtTop, 0},
                 {0.4f, 2 * (kSqrtTop - 1), 0}},
        CastCase{"CapsulePassesOver", kUpright, {5, 1.6f, 0}, {-1, 0, 0}, 0, kInf, false},
        CastCase{"CapsuleFromInsideIsNotHit", kUpright, {0, 0, 0}, {0, 1, 0}, 0, kInf, false},
        CastCase{"CapsuleSwept",
                 kUpright,
                 {5, 0, 0},
                 {-1, 0, 0},
                 0.25f,
                 kInf,
                 true,
                 4.25f,
                 {0.5f, 0, 0},
                 {1, 0, 0}}),
    [](const auto& info) { return info.param.name; });

// The distances must be equal to the last bit, so a zero radius may not go through arithmetic that
// rounds differently from the ray's.
TEST(ShapeCasts, SweptSphereOfZeroRadiusIsARay) {
    // Off centre but within reach of all three shapes: the sphere is met at z of about 0.93, the
    // box at z = 1 and the capsule at z = 0.4.
    const glm::vec3 origin(0.3f, 0.2f, 5), dir(0, 0, -1);
    for (const AnyShape& shape : {AnyShape{kUnitSphere}, AnyShape{kTurnedBox}, AnyShape{kUpright}}) {
        std::visit(
            [&](const auto& s) {
                const auto ray = RaycastShape(s, origin, dir, kInf);
                const auto swept = SphereCastShape(s, origin, 0.0f, dir, kInf);
                // Leaves just the lambda when it fails, so the loop goes on to the next shape. It
                // also guards the two dereferences below.
                ASSERT_TRUE(ray && swept);
                EXPECT_EQ(ray->distance, swept->distance);
            },
            shape);
    }
}

// For a point outside, the expected value lies on the surface; for a point inside, it is the point
// itself.
struct ClosestCase {
    std::string name;
    AnyShape shape;
    glm::vec3 p;
    glm::vec3 expected;
};

void PrintTo(const ClosestCase& c, std::ostream* os) {
    *os << c.name;
}

class ClosestPointTable : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(ClosestPointTable, NearestSurfacePointOrThePointItselfInside) {
    const ClosestCase& c = GetParam();
    // The variant hands over its concrete shape, so overload resolution picks the matching
    // ClosestPoint.
    const glm::vec3 got = std::visit([&](const auto& s) { return ClosestPoint(s, c.p); }, c.shape);
    EXPECT_NEAR(glm::distance(got, c.expected), 0.0f, 1e-5f) << got.x << " " << got.y << " " << got.z;
}

// The box rows depend on its turn: (5, 5, 5) is clamped to the world reach (3, 2, 1), and (2, 1,
// 0.5) is inside although x = 2 would lie outside the unturned half extent of 1. For the capsule
// the nearest point on the inner segment is found first and the radius added towards the query
// point: (2, 0.3, 0) goes to (0, 0.3, 0) and then out to (0.5, 0.3, 0).
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosestPointTable,
    ::testing::Values(ClosestCase{"SphereOutside", kUnitSphere, {0, 3, 0}, {0, 1, 0}},
                      ClosestCase{"SphereInside", kUnitSphere, {0.1f, 0.2f, 0}, {0.1f, 0.2f, 0}},
                      ClosestCase{"BoxCorner", kTurnedBox, {5, 5, 5}, {3, 2, 1}},
                      ClosestCase{"BoxFace", kTurnedBox, {0.5f, 0, 4}, {0.5f, 0, 1}},
                      ClosestCase{"BoxInside", kTurnedBox, {2, 1, 0.5f}, {2, 1, 0.5f}},
                      ClosestCase{"CapsuleBeyondEnd", kUpright, {0, -4, 0}, {0, -1.5f, 0}},
                      ClosestCase{"CapsuleSide", kUpright, {2, 0.3f, 0}, {0.5f, 0.3f, 0}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace eng
