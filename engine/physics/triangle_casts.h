#pragma once
// Ray and swept-sphere tests against a single triangle. Triangles wind counter-clockwise seen from
// their front; a one-sided test ignores a triangle seen from behind, which is how a closed mesh
// such as a head is only hit from outside.

#include <optional>

#include <glm/glm.hpp>

namespace eng {

// `u` and `v` weigh the second and third corner: point = a + u (b - a) + v (c - a).
struct TriangleRayHit {
    float distance = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
};

std::optional<TriangleRayHit> RayTriangle(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& a,
                                          const glm::vec3& b, const glm::vec3& c, bool twoSided);

// How far a sphere travels along `dir` before it first touches the triangle; none when it misses
// or already touches it at the start.
std::optional<float> SweptSphereTriangle(const glm::vec3& origin, const glm::vec3& dir, float radius,
                                         const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                         bool twoSided);

// The nearest point of the triangle to `p`; `weights` (optional) receives its barycentric weights of
// a, b and c.
glm::vec3 ClosestPointOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                                 const glm::vec3& c, glm::vec3* weights = nullptr);

}  // namespace eng
