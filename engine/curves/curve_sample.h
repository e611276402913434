#pragma once
// A point on a path: where it is, which way the path runs and which way is up there, plus the
// per-node values carried along a spline. Strands and guide lines are ordered lists of these
// ("paths"), blended node by node while they animate, so a sample is a plain value.
//
// Orientation convention: a sample's rotation turns +Z onto the tangent and +Y onto the up
// direction (made perpendicular to the tangent), then rolls `roll` degrees about the tangent. So a
// cross-section drawn in the XY plane stands across the path, +X pointing to up × tangent.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

struct CurveSample {
    glm::vec3 location{0.0f};
    glm::vec3 tangent{0.0f, 0.0f, 1.0f};  // not necessarily unit length
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec2 scale{1.0f};
    float roll = 0.0f;  // degrees about the tangent
    float spacing = 0.0f;
    float distanceInCurve = 0.0f;
    float timeInCurve = 0.0f;
    // Index of the bezier piece of the spline the sample was taken from (Spline::Curve); -1 when
    // it came from no piece. Only meaningful while that spline's nodes are unchanged.
    int curve = -1;
    float timeInSpline = 0.0f;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    CurveSample() = default;
    // The rotation is derived from tangent, up and roll.
    CurveSample(const glm::vec3& location, const glm::vec3& tangent, const glm::vec3& up,
                const glm::vec2& scale, float roll, float spacing, float distanceInCurve, float timeInCurve,
                int curve, float timeInSpline);

    // Re-derives `rotation` after tangent, up or roll were changed by hand.
    void RefreshRotation() { rotation = Orientation(tangent, up, roll); }

    // The linear blend of two samples (t = 0 gives a, 1 gives b); the rotation is re-derived from
    // the blended directions, so it always matches them. `curve` is the nearer sample's.
    static CurveSample Lerp(const CurveSample& a, const CurveSample& b, float t);

    // The rotation of the convention above. Never fails: a zero tangent faces +Z, and an up that is
    // zero or along the tangent is replaced by world up (or world X when the tangent is vertical).
    static glm::quat Orientation(const glm::vec3& tangent, const glm::vec3& up, float rollDegrees);
};

}  // namespace eng
