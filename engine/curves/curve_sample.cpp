/*
 * Builds and blends the points that paths are made of, keeping the rotation in step with the
 * directions. The full constructor and Lerp both end in Orientation, which turns tangent, up and
 * roll into one quaternion. Lerp mixes the plain values first and derives the rotation last, so it
 * never has to blend two quaternions.
 */
#include "engine/curves/curve_sample.h"

#include <cmath>

#include "engine/curves/curve_detail.h"

namespace eng {

namespace {

using curves_detail::kTiny;

glm::vec3 Blend(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * t;
}

}  // namespace

CurveSample::CurveSample(const glm::vec3& location, const glm::vec3& tangent, const glm::vec3& up,
                         const glm::vec2& scale, float roll, float spacing, float distanceInCurve,
                         float timeInCurve, int curve, float timeInSpline)
    : location(location),
      tangent(tangent),
      up(up),
      scale(scale),
      roll(roll),
      spacing(spacing),
      distanceInCurve(distanceInCurve),
      timeInCurve(timeInCurve),
      curve(curve),
      timeInSpline(timeInSpline),
      rotation(Orientation(tangent, up, roll)) {}

CurveSample CurveSample::Lerp(const CurveSample& a, const CurveSample& b, float t) {
    CurveSample s;
    s.location = Blend(a.location, b.location, t);
    s.tangent = Blend(a.tangent, b.tangent, t);
    s.up = Blend(a.up, b.up, t);
    s.scale = a.scale + (b.scale - a.scale) * t;
    s.roll = a.roll + (b.roll - a.roll) * t;
    s.spacing = a.spacing + (b.spacing - a.spacing) * t;
    s.distanceInCurve = a.distanceInCurve + (b.distanceInCurve - a.distanceInCurve) * t;
    s.timeInCurve = a.timeInCurve + (b.timeInCurve - a.timeInCurve) * t;
    // A piece index cannot be averaged, so it switches at the middle: t = 0.5 already takes b's.
    s.curve = t < 0.5f ? a.curve : b.curve;
    s.timeInSpline = a.timeInSpline + (b.timeInSpline - a.timeInSpline) * t;
    // Opposite tangents blend through zero halfway; the nearer sample's direction then stands in.
    if (glm::dot(s.tangent, s.tangent) <= kTiny) s.tangent = t < 0.5f ? a.tangent : b.tangent;
    s.RefreshRotation();
    return s;
}

glm::quat CurveSample::Orientation(const glm::vec3& tangent, const glm::vec3& up, float rollDegrees) {
    const float tangentLength2 = glm::dot(tangent, tangent);
    const glm::vec3 forward =
        tangentLength2 > kTiny ? tangent / std::sqrt(tangentLength2) : glm::vec3(0.0f, 0.0f, 1.0f);
    // The up direction made perpendicular to the path; when it has no such part, the world's up,
    // or the world's X for a vertical path, so the section still stands somewhere sensible.
    glm::vec3 trueUp = up - forward * glm::dot(up, forward);
    // The limit grows with the squared length of up, as does the rounding left over when a long up
    // lies along the path. For an up of unit length or less, a perpendicular part shorter than
    // 1e-5 counts as none.
    if (glm::dot(trueUp, trueUp) <= 1e-10f * glm::max(1.0f, glm::dot(up, up))) {
        // Below 0.99 the world's up keeps a perpendicular part of at least about 0.14, long enough
        // to normalise.
        const glm::vec3 fallback = std::abs(forward.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        trueUp = fallback - forward * glm::dot(fallback, forward);
    }
    trueUp = glm::normalize(trueUp);
    const glm::vec3 right = glm::cross(trueUp, forward);
    const glm::quat facing = glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, forward)));
    if (rollDegrees == 0.0f) return facing;
    // Multiplying on the right rolls the section in its own plane before it is turned to face the
    // path: at 90 degrees its +X ends up along trueUp.
    return facing * glm::angleAxis(glm::radians(rollDegrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace eng
