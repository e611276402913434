/*
 * Defines the body's surface as formulas and builds meshes from it. The torso is a stack of rings
 * blended by height, and a point on it is found from an angle and a height; arms and legs are
 * chains of keys sampled by a fraction of their length. Clothes can use the same functions with an
 * inflate value, which moves the surface outwards and so keeps cloth over skin. Theta 0 faces +z,
 * and her left is +x.
 */
#include "tools/artgen/character/body_shape.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tools/artgen/shapes.h"

namespace kurlos::artgen {

namespace {

constexpr float kPi = glm::pi<float>();
constexpr float kTwoPi = glm::two_pi<float>();

// One cross-section: its height, its half-widths in x and z, and how far its centre is shifted
// along z.
struct TorsoRing {
    float y, rx, rz, zc;
};

// Bottom to top. A soft, stylised silhouette: round hips, small waist, gentle bust.
const TorsoRing kTorso[] = {
    {0.785f, 0.0f, 0.0f, 0.0f},       {0.795f, 0.08f, 0.055f, 0.0f},    {0.82f, 0.13f, 0.085f, 0.0f},
    {0.86f, 0.155f, 0.098f, -0.006f}, {0.91f, 0.152f, 0.1f, -0.005f},   {0.97f, 0.128f, 0.088f, 0.0f},
    {1.03f, 0.112f, 0.082f, 0.0f},    {1.1f, 0.122f, 0.09f, 0.005f},    {1.16f, 0.135f, 0.102f, 0.012f},
    {1.22f, 0.138f, 0.098f, 0.005f},  {1.27f, 0.13f, 0.09f, -0.005f},   {1.305f, 0.112f, 0.08f, -0.01f},
    {1.33f, 0.085f, 0.068f, -0.01f},  {1.345f, 0.058f, 0.055f, -0.01f},
};

// Heights beyond the table get the nearest end ring, whose y is then not the height asked for;
// RawTorso therefore uses its own y. Halfway between the rings at 0.97 and 1.03 the blend is 0.5,
// giving rx = 0.12. The rings must stay sorted by height.
TorsoRing RingAt(float y) {
    const size_t n = sizeof(kTorso) / sizeof(kTorso[0]);
    if (y <= kTorso[0].y) return kTorso[0];
    if (y >= kTorso[n - 1].y) return kTorso[n - 1];
    size_t i = 0;
    while (kTorso[i + 1].y < y) ++i;
    // Smooth (cosine) blend between rings avoids creases at each ring.
    float t = (y - kTorso[i].y) / (kTorso[i + 1].y - kTorso[i].y);
    t = 0.5f - 0.5f * std::cos(t * kPi);
    const TorsoRing& a = kTorso[i];
    const TorsoRing& b = kTorso[i + 1];
    return {y, a.rx + (b.rx - a.rx) * t, a.rz + (b.rz - a.rz) * t, a.zc + (b.zc - a.zc) * t};
}

glm::vec3 RawTorso(float theta, float y) {
    const TorsoRing r = RingAt(y);
    // A touch squarer than an ellipse, so the body reads as a body and not a bottle.
    const float s = std::sin(theta), c = std::cos(theta);
    // A power below 1 pushes values outwards: 0.707 becomes 0.745, while 0 and 1 stay put. The
    // power is taken of the absolute value and the sign put back, since a negative base would give
    // NaN.
    auto shape = [](float v) { return std::copysign(std::pow(std::abs(v), 0.85f), v); };
    return {r.rx * shape(s), y, r.zc + r.rz * shape(c)};
}

}  // namespace

// The normal is the cross product of two small differences, one round the body and one up it.
glm::vec3 TorsoNormal(float theta, float y) {
    const float e = 1e-3f;
    const glm::vec3 dt = RawTorso(theta + e, y) - RawTorso(theta - e, y);
    const glm::vec3 dy = RawTorso(theta, y + e) - RawTorso(theta, y - e);
    glm::vec3 n = glm::cross(dt, dy);
    const glm::vec3 p = RawTorso(theta, y);
    // Compares the normal with the direction away from the ring's centre and flips it if it points
    // inwards, so inflating always widens the torso.
    if (glm::dot(n, glm::vec3(p.x, 0.0f, p.z - RingAt(y).zc)) < 0.0f) n = -n;
    const float len = glm::length(n);
    // Where a ring has no radius, as at the very bottom, the difference round the body vanishes.
    // The normal is then simply down, or up for heights above 1.
    return len > 1e-9f ? n / len : glm::vec3(0, y > 1.0f ? 1.0f : -1.0f, 0);
}

glm::vec3 TorsoPoint(float theta, float y, float inflate) {
    return RawTorso(theta, y) + TorsoNormal(theta, y) * inflate;
}

// Builds a grid whose lower and upper edges may vary with the angle. With a hem it adds two rows
// at each end that fold back inside: for depth 0.02 the first row lies 0.012 above the edge and
// 0.01 further in.
Mesh TorsoBand(const std::function<float(float)>& bottom, const std::function<float(float)>& top,
               float inflate, float hemDepth, int segments, int rows) {
    Mesh m;
    const int hemRows = hemDepth > 0.0f ? 2 : 0;
    const int total = rows + 2 * hemRows;
    for (int i = 0; i <= total; ++i) {
        for (int j = 0; j <= segments; ++j) {
            const float theta = kTwoPi * j / segments;
            const float y0 = bottom(theta), y1 = top(theta);
            glm::vec3 p;
            if (i < hemRows) {  // the lower fold, running inside the cloth
                const float k = static_cast<float>(hemRows - i) / hemRows;
                p = TorsoPoint(theta, y0 + hemDepth * k * 0.6f, inflate - hemDepth * 0.5f * k);
            } else if (i > rows + hemRows) {
                const float k = static_cast<float>(i - rows - hemRows) / hemRows;
                p = TorsoPoint(theta, y1 - hemDepth * k * 0.6f, inflate - hemDepth * 0.5f * k);
            } else {
                const float s = static_cast<float>(i - hemRows) / rows;
                p = TorsoPoint(theta, y0 + (y1 - y0) * s, inflate);
            }
            // The normal is only a placeholder until ComputeSmoothNormals runs. The last column
            // repeats the first in space but has u = 1, so a texture does not run backwards across
            // the seam.
            m.AddVertex(p, glm::vec3(0, 1, 0),
                        glm::vec2(static_cast<float>(j) / segments, 1.0f - static_cast<float>(i) / total));
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(total); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            const uint32_t a = i * stride + j;
            // Rows go up, columns go towards her left (+X from the front): counter-clockwise outside.
            m.AddQuad(a, a + 1, a + 1 + stride, a + stride);
        }
    }
    m.ComputeSmoothNormals();
    return m;
}

// Shoulder to wrist, written for her left arm and mirrored by the sign of x.
std::vector<LimbKey> ArmKeys(bool left) {
    const float s = left ? 1.0f : -1.0f;
    auto k = [&](float x, float y, float z, float r) { return LimbKey{{x * s, y, z}, r}; };
    return {k(0.152f, 1.285f, -0.01f, 0.043f), k(0.17f, 1.17f, -0.014f, 0.039f),
            k(0.19f, 1.04f, -0.02f, 0.031f), k(0.2f, 0.94f, -0.012f, 0.03f),
            k(0.213f, 0.83f, -0.002f, 0.023f)};
}

std::vector<LimbKey> LegKeys(bool left) {
    const float s = left ? 1.0f : -1.0f;
    auto k = [&](float x, float y, float z, float r) { return LimbKey{{x * s, y, z}, r}; };
    return {k(0.086f, 0.9f, 0.0f, 0.078f),    k(0.088f, 0.74f, 0.006f, 0.067f),
            k(0.088f, 0.48f, 0.01f, 0.046f),  k(0.088f, 0.36f, -0.006f, 0.05f),
            k(0.088f, 0.2f, -0.008f, 0.038f), k(0.088f, 0.09f, -0.01f, 0.031f)};
}

namespace {
// Running length from the first key to each key, so that t measures distance and not key numbers.
std::vector<float> LimbArc(const std::vector<LimbKey>& keys) {
    std::vector<float> arc(keys.size(), 0.0f);
    for (size_t i = 1; i < keys.size(); ++i)
        arc[i] = arc[i - 1] + glm::length(keys[i].position - keys[i - 1].position);
    return arc;
}
}  // namespace

// Needs at least two keys. The search stops at the last segment, so t = 1 lands on the final key,
// and the small minimum avoids dividing by zero when two keys coincide.
glm::vec3 LimbPoint(const std::vector<LimbKey>& keys, float t) {
    const std::vector<float> arc = LimbArc(keys);
    const float d = std::clamp(t, 0.0f, 1.0f) * arc.back();
    size_t i = 0;
    while (i + 2 < keys.size() && arc[i + 1] < d) ++i;
    const float f = (d - arc[i]) / std::max(arc[i + 1] - arc[i], 1e-6f);
    return glm::mix(keys[i].position, keys[i + 1].position, f);
}

// Uses the same t as LimbPoint, so the two can be sampled together, but eases between keys to
// avoid a visible ring at each one.
float LimbRadius(const std::vector<LimbKey>& keys, float t) {
    const std::vector<float> arc = LimbArc(keys);
    const float d = std::clamp(t, 0.0f, 1.0f) * arc.back();
    size_t i = 0;
    while (i + 2 < keys.size() && arc[i + 1] < d) ++i;
    float f = (d - arc[i]) / std::max(arc[i + 1] - arc[i], 1e-6f);
    f = 0.5f - 0.5f * std::cos(f * kPi);
    return keys[i].radius + (keys[i + 1].radius - keys[i].radius) * f;
}

Mesh LimbTube(const std::vector<LimbKey>& keys, float inflate, float t0, float t1, bool capStart, bool capEnd,
              int segments) {
    std::vector<glm::vec3> path;
    std::vector<float> radii;
    const int steps = 16;
    for (int i = 0; i <= steps; ++i) {
        const float t = t0 + (t1 - t0) * i / steps;
        path.push_back(LimbPoint(keys, t));
        radii.push_back(LimbRadius(keys, t) + inflate);
    }
    // The cross-section starts at the back, so a patterned sleeve has its seam there.
    Mesh tube = Tube(path, radii, segments, 1.0f, glm::vec3(0, 0, -1), false);
    auto cap = [&](bool atStart, bool round) {
        const float t = atStart ? t0 : t1;
        // The end's direction comes from a short stretch of 0.02 inside the limb. LimbPoint clamps
        // t, so a stretch reaching past the ends would shrink to nothing.
        const glm::vec3 axis = glm::normalize(LimbPoint(keys, atStart ? t0 + 0.02f : t1) -
                                              LimbPoint(keys, atStart ? t0 : t1 - 0.02f));
        const glm::vec3 outward = atStart ? -axis : axis;
        const glm::vec3 center = LimbPoint(keys, t);
        const float r = LimbRadius(keys, t) + inflate;
        // A round end gets a full sphere, half of it hidden in the tube. Otherwise an inflated
        // limb gets a hem, and one without inflation stays open.
        if (round) {
            Mesh dome = Sphere(r, segments, 10);
            tube.Append(dome, Translate(center));
        } else if (inflate > 0.0f) {
            // A hem: a soft rolled edge, then the cloth turning back inside.
            tube.Append(Tube({center - outward * 0.004f, center + outward * 0.001f}, {r, r - 0.002f},
                             segments, 1.0f, glm::vec3(0, 0, -1), false));
            Mesh roll = Torus(r - 0.002f, 0.003f, segments, 6);
            // A torus lies around y, so it is turned from y to the limb's outward direction before
            // it is moved to the end.
            roll.Transform(Translate(center) * glm::mat4_cast(glm::quat(glm::vec3(0, 1, 0), outward)));
            tube.Append(roll);
        }
    };
    cap(true, capStart);
    cap(false, capEnd);
    return tube;
}

// Positions and z turns change sign with the side, but the thumb's x turn does not, as a mirror in
// x leaves it unchanged.
Mesh HandMesh(bool left) {
    const float s = left ? 1.0f : -1.0f;
    Mesh hand;
    // A soft mitten: the palm, a thumb in front, and a rounded finger block.
    Mesh palm = Ellipsoid({0.02f, 0.046f, 0.034f}, 12, 8);
    hand.Append(palm, Translate({0.222f * s, 0.785f, 0.004f}) * RotateZ(0.1f * s));
    Mesh fingers = Ellipsoid({0.017f, 0.04f, 0.031f}, 10, 8);
    hand.Append(fingers, Translate({0.229f * s, 0.735f, 0.008f}) * RotateZ(0.08f * s));
    Mesh thumb = Capsule(0.012f, 0.03f, 10, 4);
    hand.Append(thumb, Translate({0.214f * s, 0.782f, 0.038f}) * RotateX(-0.5f) * RotateZ(-0.25f * s));
    return hand;
}

Mesh FootMesh(bool left, float inflate) {
    const float s = left ? 1.0f : -1.0f;
    Mesh foot =
        RoundedBox({0.07f + 2 * inflate, 0.06f + inflate, 0.2f + 2 * inflate}, 0.03f + inflate * 0.8f, 4);
    // The centre rises by half of the added height, so the sole stays at y = 0 however much the
    // foot is inflated, and shoes do not sink into the floor.
    foot.Transform(Translate({0.088f * s, 0.03f + inflate * 0.5f, 0.042f}));
    return foot;
}

Mesh NeckMesh(float inflate) {
    // The neck starts at 1.3, below the top torso ring at 1.345, so the two overlap and no gap
    // opens between them.
    std::vector<glm::vec3> path = {{0.0f, 1.3f, -0.01f}, {0.0f, 1.39f, -0.008f}, {0.0f, 1.45f, -0.004f}};
    std::vector<float> radii = {0.056f + inflate, 0.05f + inflate, 0.049f + inflate};
    return Tube(path, radii, 20, 1.0f, glm::vec3(0, 0, 1), true);
}

}  // namespace kurlos::artgen
