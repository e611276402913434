#include "tools/artgen/character/head_shape.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace kurlos::artgen {

namespace {
constexpr float kPi = glm::pi<float>();

float AngularDistance(float t0, float p0, float t1, float p1) {
    const glm::vec3 a(std::sin(p0) * std::sin(t0), std::cos(p0), std::sin(p0) * std::cos(t0));
    const glm::vec3 b(std::sin(p1) * std::sin(t1), std::cos(p1), std::sin(p1) * std::cos(t1));
    return std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
}
}  // namespace

glm::vec3 HeadShape::Raw(float theta, float phi) const {
    const glm::vec3 d(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
    const float rx = 0.128f, ryTop = 0.148f, ryBottom = 0.125f, rz = 0.13f;
    glm::vec3 p(rx * d.x, (d.y > 0.0f ? ryTop : ryBottom) * d.y, rz * d.z);
    if (d.y < 0.0f) {
        const float lower = -d.y;
        // A soft, narrow chin: the sides pull in towards the bottom, the back of the jaw more.
        p.x *= 1.0f - 0.26f * f.jaw * std::pow(lower, 1.6f);
        p.z *= 1.0f - (d.z > 0.0f ? 0.08f : 0.25f) * lower * lower;
    }
    // A fuller back of the skull.
    if (d.z < 0.0f) p.z *= 1.0f + 0.07f * std::max(0.0f, 1.0f - std::abs(d.y + 0.1f) * 1.6f);
    // A slightly flatter face.
    if (d.z > 0.0f) p.z *= 1.0f - 0.04f * std::max(0.0f, 1.0f - std::abs(d.y) * 2.5f);
    const glm::vec3 n = glm::normalize(d);
    // A small button nose and round cheeks, as bumps on the surface.
    const float nose = AngularDistance(theta, phi, 0.0f, 1.82f);
    p += n * (0.0105f * f.nose * std::exp(-std::pow(nose / 0.1f, 2.0f)));
    for (float side : {-1.0f, 1.0f}) {
        const float cheek = AngularDistance(theta, phi, side * 0.62f, 1.9f);
        p += n * (0.006f * f.cheeks * std::exp(-std::pow(cheek / 0.3f, 2.0f)));
    }
    return Center() + p;
}

glm::vec3 HeadShape::Normal(float theta, float phi) const {
    const float e = 1e-3f;
    phi = std::clamp(phi, 2e-3f, kPi - 2e-3f);
    const glm::vec3 dt = Raw(theta + e, phi) - Raw(theta - e, phi);
    const glm::vec3 dp = Raw(theta, phi + e) - Raw(theta, phi - e);
    glm::vec3 n = glm::cross(dp, dt);
    const glm::vec3 outward = Raw(theta, phi) - Center();
    if (glm::dot(n, outward) < 0.0f) n = -n;
    return glm::normalize(n);
}

glm::vec3 HeadShape::Point(float theta, float phi, float offset) const {
    return Raw(theta, phi) + Normal(theta, phi) * offset;
}

float HeadShape::RadiusAt(float theta, float y) const {
    // The surface is star-shaped around the centre; march down the meridian to the height.
    float best = 0.0f, bestDy = 1e9f;
    for (int i = 0; i <= 96; ++i) {
        const float phi = kPi * i / 96.0f;
        const glm::vec3 p = Raw(theta, phi);
        const float dy = std::abs(p.y - y);
        if (dy < bestDy) {
            bestDy = dy;
            best = glm::length(glm::vec2(p.x - Center().x, p.z - Center().z));
        }
    }
    return bestDy < 0.01f ? best : 0.0f;
}

glm::vec2 HeadUv(float theta, float phi) {
    // theta in [-pi, pi]; front half [-pi/2, pi/2] -> u in [0.1, 0.9]; the back wraps at u = 0/1.
    float u;
    const float half = kPi * 0.5f;
    if (theta >= -half && theta <= half) {
        u = 0.5f + 0.4f * theta / half;
    } else if (theta > half) {
        u = 0.9f + 0.1f * (theta - half) / half;
    } else {
        u = 0.1f * (theta + kPi) / half;
    }
    return {u, phi / kPi};
}

}  // namespace kurlos::artgen
