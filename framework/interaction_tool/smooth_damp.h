#pragma once
// Critically damped following: a value glides towards a target, fast at first and settling without
// overshoot, with its velocity carried from frame to frame by the caller. A frame of no time (a
// paused game) leaves value and velocity as they are.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kurlos {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);
// Each component damped on its own, along the shorter way round, then normalised; `velocity` is
// the change per second of the four components.
glm::quat SmoothDamp(const glm::quat& current, glm::quat target, glm::vec4& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);

}  // namespace kurlos
