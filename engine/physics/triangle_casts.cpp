/*
 * Tests a ray or a moving sphere against one triangle and finds the triangle's point nearest to a
 * given one. The swept test uses the closest-point search twice: to reject a sphere that touches
 * at the start, and to tell whether the face itself is met. It then takes the shortest travel
 * among the face and capsules around the three edges. No state is kept between calls.
 */
#include "engine/physics/triangle_casts.h"

#include "engine/physics/shape_casts.h"

namespace eng {
namespace {

// An empty candidate changes nothing, and a tie keeps the earlier value.
void KeepNearest(std::optional<float>& best, std::optional<float> candidate) {
    if (candidate && (!best || *candidate < *best)) best = candidate;
}

}  // namespace

std::optional<TriangleRayHit> RayTriangle(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& a,
                                          const glm::vec3& b, const glm::vec3& c, bool twoSided) {
    const glm::vec3 e1 = b - a;
    const glm::vec3 e2 = c - a;
    const glm::vec3 p = glm::cross(dir, e2);
    // det = -dot(dir, cross(e1, e2)): positive when the ray meets the front.
    const float det = glm::dot(e1, p);
    // A determinant of zero means a ray parallel to the plane or a triangle without area, and
    // would divide by zero below.
    if (twoSided ? det == 0.0f : det <= 0.0f) return std::nullopt;
    const float inv = 1.0f / det;
    const glm::vec3 s = origin - a;
    // A little slack on the edges, so that a ray down a shared edge or through a shared corner
    // does not slip between neighbours through rounding.
    constexpr float slack = 1e-6f;
    const float u = glm::dot(s, p) * inv;
    if (u < -slack || u > 1.0f + slack) return std::nullopt;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(dir, q) * inv;
    if (v < -slack || u + v > 1.0f + slack) return std::nullopt;
    const float t = glm::dot(e2, q) * inv;
    if (t < 0.0f) return std::nullopt;
    // The slack can leave u a hair below 0 or u + v a hair above 1; clamping u first and v to the
    // remainder keeps all three weights within 0 to 1.
    const float cu = glm::clamp(u, 0.0f, 1.0f);
    return TriangleRayHit{t, cu, glm::clamp(v, 0.0f, 1.0f - cu)};
}

std::optional<float> SweptSphereTriangle(const glm::vec3& origin, const glm::vec3& dir, float radius,
                                         const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                         bool twoSided) {
    const glm::vec3 cross = glm::cross(b - a, c - a);
    const float area2 = glm::length(cross);
    if (!twoSided && (area2 == 0.0f || glm::dot(dir, cross) >= 0.0f)) return std::nullopt;

    const glm::vec3 start = ClosestPointOnTriangle(origin, a, b, c);
    if (glm::dot(origin - start, origin - start) <= radius * radius) return std::nullopt;

    // The triangle grown by the sphere is the triangle pushed out to both sides plus a capsule
    // around each edge; the nearest of those entered is the first touch.
    std::optional<float> best;
    if (area2 > 0.0f) {
        // Turned towards the side the centre is on, so one formula serves both faces.
        glm::vec3 n = cross / area2;
        float height = glm::dot(origin - a, n);
        if (height < 0.0f) {
            n = -n;
            height = -height;
        }
        const float approach = -glm::dot(dir, n);
        if (approach > 0.0f && height > radius) {
            // From height 3 with radius 1 and approach 0.5, the centre travels (3 - 1) / 0.5 = 4.
            const float t = (height - radius) / approach;
            const glm::vec3 onPlane = origin + dir * t - n * radius;
            glm::vec3 w;
            ClosestPointOnTriangle(onPlane, a, b, c, &w);
            // A zero weight means the touching point fell on or beyond an edge, where the capsules
            // give the answer.
            if (w.x > 0.0f && w.y > 0.0f && w.z > 0.0f) best = t;
        }
    }
    KeepNearest(best, RayEnterCapsule(origin, dir, a, b, radius));
    KeepNearest(best, RayEnterCapsule(origin, dir, b, c, radius));
    KeepNearest(best, RayEnterCapsule(origin, dir, c, a, radius));
    return best;
}

glm::vec3 ClosestPointOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                                 const glm::vec3& c, glm::vec3* weights) {
    // Voronoi regions of the corners, then the edges, then the face.
    auto result = [weights](const glm::vec3& point, float wa, float wb, float wc) {
        if (weights) *weights = glm::vec3(wa, wb, wc);
        return point;
    };
    const glm::vec3 ab = b - a;
    const glm::vec3 ac = c - a;
    const glm::vec3 ap = p - a;
    const float d1 = glm::dot(ab, ap);
    const float d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return result(a, 1, 0, 0);

    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp);
    const float d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return result(b, 0, 1, 0);

    // vc, vb and va are the unscaled weights of c, b and a; one that is not positive puts the
    // point on or past the opposite edge.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        // With ab of length 2 and p a quarter of the way along, d1 = 1 and d3 = -3, so v = 1 / 4.
        const float v = d1 / (d1 - d3);
        return result(a + ab * v, 1 - v, v, 0);
    }

    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp);
    const float d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return result(c, 0, 0, 1);

    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        const float w = d2 / (d2 - d6);
        return result(a + ac * w, 1 - w, 0, w);
    }

    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        const float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        return result(b + (c - b) * w, 0, 1 - w, w);
    }

    const float denom = va + vb + vc;
    if (denom == 0.0f) return result(a, 1, 0, 0);  // a degenerate triangle whose corners coincide
    const float v = vb / denom;
    const float w = vc / denom;
    return result(a + ab * v + ac * w, 1 - v - w, v, w);
}

}  // namespace eng
