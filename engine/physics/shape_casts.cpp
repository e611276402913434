/*
 * Finds where a ray or a swept sphere first enters a sphere, box or capsule, and which point of a
 * shape lies nearest to a given point. The RayEnter functions yield only a distance; the shape
 * functions check it against the reach and derive the contact point and normal from it. A sphere
 * sweep is turned into a ray against the shape grown by the sphere's radius, then the contact is
 * brought back to the real surface. Directions must be unit length, because the sphere test does
 * not divide by the direction's length. Starting inside or touching gives no hit.
 */
#include "engine/physics/shape_casts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

namespace eng {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The side of the infinite cylinder around a..b, between the end caps; the caps themselves are
// left to the end spheres of whichever capsule this is part of.
std::optional<float> RayEnterCylinderSide(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& a,
                                          const glm::vec3& b, float radius) {
    const glm::vec3 axis = b - a;
    const float length = glm::length(axis);
    // With both ends in one place there is no side, and the end spheres cover the whole shape.
    if (length <= 0.0f) return std::nullopt;
    const glm::vec3 u = axis / length;
    const glm::vec3 w = origin - a;
    // Dropping the parts along the axis leaves a flat problem: a ray against a circle of this
    // radius.
    const glm::vec3 wPerp = w - glm::dot(w, u) * u;
    const glm::vec3 dPerp = dir - glm::dot(dir, u) * u;
    const float qa = glm::dot(dPerp, dPerp);
    if (qa < 1e-12f) return std::nullopt;  // along the axis: only the end spheres can be met first
    const float qc = glm::dot(wPerp, wPerp) - radius * radius;
    // Starting within the infinite cylinder, the capsule can only be entered through a cap.
    if (qc <= 0.0f) return std::nullopt;
    const float qb = glm::dot(wPerp, dPerp);
    // Moving away from the axis, or level with it, from outside can never reach the side.
    if (qb >= 0.0f) return std::nullopt;
    // Solved about the ray's closest approach to the axis rather than through the textbook
    // discriminant, which loses everything to cancellation when the ray starts far away.
    const float closest = -qb / qa;
    const glm::vec3 gap = wPerp + closest * dPerp;
    const float h = radius * radius - glm::dot(gap, gap);
    if (h < 0.0f) return std::nullopt;
    // Steps back from the closest approach by half the chord. With radius 1, a start 5 from the
    // axis and a unit direction straight at it, closest is 5, h is 1 and t is 4.
    const float t = closest - std::sqrt(h / qa);
    const float along = glm::dot(w + t * dir, u);
    if (along < 0.0f || along > length) return std::nullopt;
    return t;
}

void KeepNearest(std::optional<float>& best, std::optional<float> candidate) {
    if (candidate && (!best || *candidate < *best)) best = candidate;
}

glm::vec3 NormalTowards(const glm::vec3& from, const glm::vec3& to, const glm::vec3& fallback) {
    const glm::vec3 v = to - from;
    const float len = glm::length(v);
    return len > 1e-12f ? v / len : fallback;
}

// The reach is inclusive, and an infinite one accepts any distance found.
bool WithinReach(std::optional<float> t, float maxDistance) {
    return t && *t <= maxDistance;
}

}  // namespace

std::optional<float> RayEnterSphere(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& center,
                                    float radius) {
    const glm::vec3 m = origin - center;
    const float c = glm::dot(m, m) - radius * radius;
    // Inside or on the surface counts as no entry.
    if (c <= 0.0f) return std::nullopt;
    const float b = glm::dot(m, dir);
    if (b >= 0.0f) return std::nullopt;
    // From the closest approach, as for the cylinder: precise for far-away origins too.
    const glm::vec3 gap = m - b * dir;
    // Half the chord, squared. From (0, 3, -10) along +z at radius 5 around the origin, b is -10,
    // the gap is 3 and h is 16, so the entry is at 10 - 4 = 6.
    const float h = radius * radius - glm::dot(gap, gap);
    if (h < 0.0f) return std::nullopt;
    // Rounding for a start just off the surface could otherwise give a slightly negative distance.
    return std::max(-b - std::sqrt(h), 0.0f);
}

std::optional<float> RayEnterCapsule(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& a,
                                     const glm::vec3& b, float radius) {
    const glm::vec3 nearest = ClosestPointOnSegment(origin, a, b);
    // Tested for the whole capsule first, because the parts alone can't tell. From the middle of a
    // capsule 10 long with radius 1, a ray along the axis would otherwise enter the end sphere at
    // distance 4.
    if (glm::dot(origin - nearest, origin - nearest) <= radius * radius) return std::nullopt;
    std::optional<float> best = RayEnterCylinderSide(origin, dir, a, b, radius);
    KeepNearest(best, RayEnterSphere(origin, dir, a, radius));
    KeepNearest(best, RayEnterSphere(origin, dir, b, radius));
    return best;
}

std::optional<float> RayEnterAabb(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& min,
                                  const glm::vec3& max, int* enterAxis) {
    float tNear = -kInfinity;
    float tFar = kInfinity;
    int axis = 0;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (origin[i] < min[i] || origin[i] > max[i]) inside = false;
        // A ray parallel to this slab is either outside it for good or not limited by it. Skipping
        // the division also avoids 0 * inf, which is NaN.
        if (dir[i] == 0.0f) {
            if (origin[i] < min[i] || origin[i] > max[i]) return std::nullopt;
            continue;
        }
        const float inv = 1.0f / dir[i];
        float t0 = (min[i] - origin[i]) * inv;
        float t1 = (max[i] - origin[i]) * inv;
        // Axes count from 1 so that the sign can carry the side, which index 0 could not.
        int faceAxis = -(i + 1);  // entering through the min face: outward normal points down the axis
        if (t0 > t1) {
            std::swap(t0, t1);
            faceAxis = i + 1;
        }
        // The last slab entered is where the box is entered; on a tie at an edge the lower axis
        // keeps the normal.
        if (t0 > tNear) {
            tNear = t0;
            axis = faceAxis;
        }
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return std::nullopt;
    }
    // For an origin outside, a negative entry means the box lies behind.
    if (inside || tNear < 0.0f) return std::nullopt;
    if (enterAxis) *enterAxis = axis;
    return tNear;
}

std::optional<ShapeHit> RaycastShape(const SphereShape& s, const glm::vec3& origin, const glm::vec3& dir,
                                     float maxDistance) {
    const std::optional<float> t = RayEnterSphere(origin, dir, s.center, s.radius);
    if (!WithinReach(t, maxDistance)) return std::nullopt;
    const glm::vec3 point = origin + dir * *t;
    return ShapeHit{*t, point, NormalTowards(s.center, point, -dir)};
}

std::optional<ShapeHit> RaycastShape(const BoxShape& b, const glm::vec3& origin, const glm::vec3& dir,
                                     float maxDistance) {
    // The conjugate is the inverse only for a unit quaternion. Rotation keeps lengths, so the
    // distance found in box space also holds in world space.
    const glm::quat toLocal = glm::conjugate(b.rotation);
    const glm::vec3 o = toLocal * (origin - b.center);
    const glm::vec3 d = toLocal * dir;
    int axis = 0;
    const std::optional<float> t = RayEnterAabb(o, d, -b.halfExtents, b.halfExtents, &axis);
    if (!WithinReach(t, maxDistance)) return std::nullopt;
    glm::vec3 localNormal(0.0f);
    // Undoes the offset of one: axis -3 becomes index 2 with -1, the min z face.
    localNormal[std::abs(axis) - 1] = axis > 0 ? 1.0f : -1.0f;
    return ShapeHit{*t, origin + dir * *t, b.rotation * localNormal};
}

std::optional<ShapeHit> RaycastShape(const CapsuleShape& c, const glm::vec3& origin, const glm::vec3& dir,
                                     float maxDistance) {
    const std::optional<float> t = RayEnterCapsule(origin, dir, c.a, c.b, c.radius);
    if (!WithinReach(t, maxDistance)) return std::nullopt;
    const glm::vec3 point = origin + dir * *t;
    return ShapeHit{*t, point, NormalTowards(ClosestPointOnSegment(point, c.a, c.b), point, -dir)};
}

std::optional<ShapeHit> SphereCastShape(const SphereShape& s, const glm::vec3& origin, float radius,
                                        const glm::vec3& dir, float maxDistance) {
    if (radius <= 0.0f) return RaycastShape(s, origin, dir, maxDistance);
    // The centres are radius sum apart at first touch: radii 2 and 1 meet at 3, while the contact
    // lies 2 from s.center.
    const std::optional<float> t = RayEnterSphere(origin, dir, s.center, s.radius + radius);
    if (!WithinReach(t, maxDistance)) return std::nullopt;
    const glm::vec3 center = origin + dir * *t;
    const glm::vec3 normal = NormalTowards(s.center, center, -dir);
    return ShapeHit{*t, s.center + normal * s.radius, normal};
}

std::optional<ShapeHit> SphereCastShape(const BoxShape& b, const glm::vec3& origin, float radius,
                                        const glm::vec3& dir, float maxDistance) {
    if (radius <= 0.0f) return RaycastShape(b, origin, dir, maxDistance);
    const glm::quat toLocal = glm::conjugate(b.rotation);
    const glm::vec3 o = toLocal * (origin - b.center);
    const glm::vec3 d = toLocal * dir;
    const glm::vec3 h = b.halfExtents;
    const glm::vec3 nearest = glm::clamp(o, -h, h);
    // Checked before the parts below, since a start within one of them could still report entering
    // another.
    if (glm::dot(o - nearest, o - nearest) <= radius * radius) return std::nullopt;

    // The box grown by a sphere is three slabs (the box pushed out along one axis each) joined by
    // twelve edge capsules; the first of them entered is where the sphere first touches.
    std::optional<float> best;
    for (int i = 0; i < 3; ++i) {
        glm::vec3 grow(0.0f);
        // One axis at a time keeps the corners round. With half extents 1 and radius 0.5, growing
        // all axes at once would reach (1.5, 1.5, 1.5), about 0.87 from the box corner.
        grow[i] = radius;
        KeepNearest(best, RayEnterAabb(o, d, -h - grow, h + grow));
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            glm::vec3 a(0.0f);
            // The two bits of `corner` pick the sides of the other two axes, giving the four edges
            // parallel to `axis`. The capsules' end spheres also cover the box corners.
            a[u] = (corner & 1) ? h[u] : -h[u];
            a[v] = (corner & 2) ? h[v] : -h[v];
            glm::vec3 e = a;
            a[axis] = -h[axis];
            e[axis] = h[axis];
            KeepNearest(best, RayEnterCapsule(o, d, a, e, radius));
        }
    }
    if (!WithinReach(best, maxDistance)) return std::nullopt;
    const glm::vec3 center = o + d * *best;
    // Clamping the centre gives the box point it touches, so faces, edges and corners need no
    // separate cases for the normal.
    const glm::vec3 contact = glm::clamp(center, -h, h);
    const glm::vec3 normal = NormalTowards(contact, center, -d);
    return ShapeHit{*best, b.center + b.rotation * contact, b.rotation * normal};
}

std::optional<ShapeHit> SphereCastShape(const CapsuleShape& c, const glm::vec3& origin, float radius,
                                        const glm::vec3& dir, float maxDistance) {
    if (radius <= 0.0f) return RaycastShape(c, origin, dir, maxDistance);
    const std::optional<float> t = RayEnterCapsule(origin, dir, c.a, c.b, c.radius + radius);
    if (!WithinReach(t, maxDistance)) return std::nullopt;
    const glm::vec3 center = origin + dir * *t;
    const glm::vec3 axisPoint = ClosestPointOnSegment(center, c.a, c.b);
    const glm::vec3 normal = NormalTowards(axisPoint, center, -dir);
    // The contact sits on the capsule's own surface, hence c.radius and not the grown one.
    return ShapeHit{*t, axisPoint + normal * c.radius, normal};
}

glm::vec3 ClosestPoint(const SphereShape& s, const glm::vec3& p) {
    const glm::vec3 v = p - s.center;
    const float len2 = glm::dot(v, v);
    // Returning here also keeps a point at the centre from dividing by zero below.
    if (len2 <= s.radius * s.radius) return p;
    return s.center + v * (s.radius / std::sqrt(len2));
}

glm::vec3 ClosestPoint(const BoxShape& b, const glm::vec3& p) {
    const glm::vec3 local = glm::conjugate(b.rotation) * (p - b.center);
    const glm::vec3 clamped = glm::clamp(local, -b.halfExtents, b.halfExtents);
    // Nothing was clamped, so `p` is returned as given, without the rounding of a trip through box
    // space.
    if (clamped == local) return p;
    return b.center + b.rotation * clamped;
}

glm::vec3 ClosestPoint(const CapsuleShape& c, const glm::vec3& p) {
    // Past this line the capsule acts as a sphere around the nearest axis point.
    const glm::vec3 axisPoint = ClosestPointOnSegment(p, c.a, c.b);
    const glm::vec3 v = p - axisPoint;
    const float len2 = glm::dot(v, v);
    if (len2 <= c.radius * c.radius) return p;
    return axisPoint + v * (c.radius / std::sqrt(len2));
}

glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 <= 0.0f) return a;
    // The clamp holds the result between the ends: for a segment from x = 0 to 10 and p at x = 13,
    // 130 / 100 = 1.3 becomes 1, which is b.
    const float t = glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

}  // namespace eng
