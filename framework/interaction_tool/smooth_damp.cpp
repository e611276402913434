/*
 * Moves a value towards a target like a damped spring, with the caller keeping the velocity
 * between frames. The scalar form holds the basic step, the vector form limits and stops the
 * motion as a whole, and the quaternion form runs the scalar one per component and then restores
 * unit length.
 */
#include "framework/interaction_tool/smooth_damp.h"

#include <algorithm>

namespace kurlos {
namespace {

// Keeps omega finite when the smooth time is zero or negative.
constexpr float kShortestSmoothTime = 0.0001f;

// The spring's decay over one frame, e^(-omega dt) to a few per mille.
float Decay(float x) {
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(kShortestSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega * deltaTime);
    const float maxChange = maxSpeed * smoothTime;
    // Limits speed by shortening the gap. From 0 to 10 with smooth time 0.2 and max speed 1,
    // change is -0.2, so this frame's spring aims at 0.2.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float reachable = current - change;
    const float pull = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * pull) * decay;
    float result = reachable + (change + pull) * decay;
    // Never past the target: arrive and rest there.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(kShortestSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega * deltaTime);
    const float maxChange = maxSpeed * smoothTime;
    glm::vec3 change = current - target;
    const float length = glm::length(change);
    // Scales the whole vector so the direction holds: a gap of (3, 4, 0) limited to 1 becomes
    // (0.6, 0.8, 0).
    if (length > maxChange) change *= maxChange / length;
    const glm::vec3 reachable = current - change;
    const glm::vec3 pull = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * pull) * decay;
    glm::vec3 result = reachable + (change + pull) * decay;
    // A positive dot product means the result lies beyond the target along the line of travel.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = glm::vec3(0.0f);
    }
    return result;
}

glm::quat SmoothDamp(const glm::quat& current, glm::quat target, glm::vec4& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    // The velocity below is a difference over the frame's time; a frame of no time has none.
    if (!(deltaTime > 0.0f)) return current;
    // A quaternion and its negative are the same rotation; flipping the sign makes the components
    // take the shorter way round.
    if (glm::dot(current, target) <= 0.0f) target = -target;
    glm::vec4 damped;
    for (int i = 0; i < 4; ++i)
        damped[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, maxSpeed, deltaTime);
    const float length = glm::length(damped);
    if (!(length > 0.0f)) return current;
    const glm::vec4 unit = damped / length;
    // The vector holds x, y, z, w, but this constructor takes w first.
    const glm::quat result(unit.w, unit.x, unit.y, unit.z);
    // Replaces the velocities the scalar calls left, because normalizing changed the step actually
    // taken.
    velocity = (unit - glm::vec4(current.x, current.y, current.z, current.w)) / deltaTime;
    return result;
}

}  // namespace kurlos
