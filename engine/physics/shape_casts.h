#pragma once
// Ray and swept-sphere tests against one convex shape, plus closest points. Directions are unit
// vectors; distances are along them.
//
// A ray or sphere that starts inside (or touching) a shape does not hit it: casts report where a
// shape is entered, never where it is left. Sphere casts are rays against the shape grown by the
// sphere's radius; the reported point is where the sphere touches the shape's surface, the normal
// points from there towards the sphere's centre, and the distance is how far the centre travelled.

#include <optional>

#include <glm/glm.hpp>

#include "engine/physics/shapes.h"

namespace eng {

struct ShapeHit {
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// Where a ray from outside enters the shape; none when it misses or starts inside.
std::optional<float> RayEnterSphere(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& center,
                                    float radius);
std::optional<float> RayEnterCapsule(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& a,
                                     const glm::vec3& b, float radius);
// `enterAxis` (optional) receives the axis of the face entered, as +-(1..3).
std::optional<float> RayEnterAabb(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& min,
                                  const glm::vec3& max, int* enterAxis = nullptr);

std::optional<ShapeHit> RaycastShape(const SphereShape& s, const glm::vec3& origin, const glm::vec3& dir,
                                     float maxDistance);
std::optional<ShapeHit> RaycastShape(const BoxShape& b, const glm::vec3& origin, const glm::vec3& dir,
                                     float maxDistance);
std::optional<ShapeHit> RaycastShape(const CapsuleShape& c, const glm::vec3& origin, const glm::vec3& dir,
                                     float maxDistance);

std::optional<ShapeHit> SphereCastShape(const SphereShape& s, const glm::vec3& origin, float radius,
                                        const glm::vec3& dir, float maxDistance);
std::optional<ShapeHit> SphereCastShape(const BoxShape& b, const glm::vec3& origin, float radius,
                                        const glm::vec3& dir, float maxDistance);
std::optional<ShapeHit> SphereCastShape(const CapsuleShape& c, const glm::vec3& origin, float radius,
                                        const glm::vec3& dir, float maxDistance);

// The point of the shape nearest to `p`; `p` itself when it lies inside the shape.
glm::vec3 ClosestPoint(const SphereShape& s, const glm::vec3& p);
glm::vec3 ClosestPoint(const BoxShape& b, const glm::vec3& p);
glm::vec3 ClosestPoint(const CapsuleShape& c, const glm::vec3& p);

glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);

}  // namespace eng
