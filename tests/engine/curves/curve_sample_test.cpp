// Blending two path samples, as strands do node by node while they animate.

#include "engine/curves/curve_sample.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(CurveSampleTest, LerpBlendsEveryValueAndKeepsTheRotationTrue) {
    const CurveSample a({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 1}, 0, 1, 0, 0, 0, 0);
    // The values after the scale are roll, spacing, distance in curve, time in curve, curve index
    // and time in spline. They differ from those of `a`, so a field left unblended shows up: at
    // 0.25 the roll 0 to 40 gives 10 and the spacing 1 to 3 gives 1.5.
    const CurveSample b({2, 4, 0}, {1, 0, 0}, {0, 1, 0}, {3, 5}, 40, 3, 2, 1, 1, 2);

    const CurveSample m = CurveSample::Lerp(a, b, 0.25f);
    EXPECT_EQ(m.location, glm::vec3(0.5f, 1, 0));
    EXPECT_EQ(m.scale, glm::vec2(1.5f, 2));
    EXPECT_FLOAT_EQ(m.roll, 10);
    EXPECT_FLOAT_EQ(m.spacing, 1.5f);
    EXPECT_FLOAT_EQ(m.distanceInCurve, 0.5f);
    EXPECT_FLOAT_EQ(m.timeInCurve, 0.25f);
    EXPECT_FLOAT_EQ(m.timeInSpline, 0.5f);
    EXPECT_EQ(m.curve, 0) << "the nearer sample's piece";
    EXPECT_EQ(CurveSample::Lerp(a, b, 0.75f).curve, 1);
    EXPECT_LT(glm::length(m.rotation - CurveSample::Orientation(m.tangent, m.up, m.roll)), 1e-6f);
    // The rotation turns +Z onto the tangent, and a quarter of the way from +Z to +X is (0.25, 0,
    // 0.75) before normalising.
    EXPECT_NEAR(glm::distance(m.rotation * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(0.25f, 0, 0.75f))),
                0.0f, 1e-5f);

    const CurveSample end = CurveSample::Lerp(a, b, 1.0f);
    EXPECT_EQ(end.location, b.location);
    EXPECT_LT(glm::length(end.rotation - b.rotation), 1e-6f);
}

TEST(CurveSampleTest, OppositeTangentsDoNotBlendIntoNoDirection) {
    const CurveSample a({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 1}, 0, 0, 0, 0, 0, 0);
    const CurveSample b({0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {1, 1}, 0, 0, 0, 0, 0, 0);
    // Halfway, both the tangents and the ups cancel to zero, and normalising a zero vector would
    // spread NaN into the rotation.
    const CurveSample m = CurveSample::Lerp(a, b, 0.5f);
    EXPECT_GT(glm::length(m.tangent), 0.5f);
    EXPECT_NEAR(glm::length(m.rotation), 1.0f, 1e-5f);
    EXPECT_FALSE(std::isnan(m.rotation.w));
}

}  // namespace
}  // namespace eng
