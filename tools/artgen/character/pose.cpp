/*
 * Builds poses as per-bone angles and blends them over time. The chained setters change a pose in
 * place, the operators and Mix return new ones, and Timeline interpolates keyed poses through
 * those operators. A new pose takes its size and bone order from the customer rig, which is what
 * lets two poses be combined index by index.
 */
#include "tools/artgen/character/pose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tools/artgen/character/rig.h"

namespace kurlos::artgen {

Pose::Pose() : angles(Rig::Customer().Bones().size(), glm::vec3(0.0f)) {}

// An unknown bone name is ignored and leaves the pose as it was.
Pose& Pose::Add(const std::string& bone, glm::vec3 d) {
    const int i = Rig::Customer().Find(bone);
    if (i >= 0) angles[static_cast<size_t>(i)] += d;
    return *this;
}

// Mirroring across the body's middle plane keeps pitch and negates turn and roll: (10, 20, 30) on
// the left becomes (10, -20, -30) on the right.
Pose& Pose::Both(const std::string& base, glm::vec3 d) {
    Add(base + "_l", d);
    return Add(base + "_r", glm::vec3(d.x, -d.y, -d.z));
}

Pose& Pose::Side(const std::string& base, bool left, glm::vec3 d) {
    return left ? Add(base + "_l", d) : Add(base + "_r", glm::vec3(d.x, -d.y, -d.z));
}

Pose& Pose::Lids(float closed) {
    lidL = closed;
    lidR = closed;
    return *this;
}

Pose& Pose::Root(glm::vec3 offset) {
    root += offset;
    return *this;
}

Pose& Pose::Turn(float degrees) {
    yaw += degrees;
    return *this;
}

Pose Pose::operator+(const Pose& o) const {
    Pose r = *this;
    for (size_t i = 0; i < angles.size(); ++i) r.angles[i] += o.angles[i];
    r.root += o.root;
    r.yaw += o.yaw;
    r.lidL = lidL + o.lidL;
    r.lidR = lidR + o.lidR;
    return r;
}

Pose Pose::operator*(float k) const {
    Pose r = *this;
    for (auto& a : r.angles) a *= k;
    r.root *= k;
    r.yaw *= k;
    r.lidL *= k;
    r.lidR *= k;
    return r;
}

Pose Mix(const Pose& a, const Pose& b, float t) {
    Pose r = a;
    for (size_t i = 0; i < a.angles.size(); ++i) r.angles[i] = glm::mix(a.angles[i], b.angles[i], t);
    r.root = glm::mix(a.root, b.root, t);
    r.yaw = glm::mix(a.yaw, b.yaw, t);
    r.lidL = glm::mix(a.lidL, b.lidL, t);
    r.lidR = glm::mix(a.lidR, b.lidR, t);
    return r;
}

namespace {

// Angles (degrees) of q in the rig's composition order: turn(Y) * pitch(X) * roll(Z).
glm::vec3 EulerYXZ(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(q);
    // In this order m[2][1] is -sin(x). The clamp keeps rounding just past 1 from making asin
    // return NaN.
    const float x = std::asin(std::clamp(-m[2][1], -1.0f, 1.0f));
    const float y = std::atan2(m[2][0], m[2][2]);
    const float z = std::atan2(m[0][1], m[1][1]);
    return glm::degrees(glm::vec3(x, y, z));
}

// The shortest rotation taking direction `from` to direction `to`.
glm::quat Arc(glm::vec3 from, glm::vec3 to) {
    from = glm::normalize(from);
    to = glm::normalize(to);
    const float d = glm::dot(from, to);
    // For opposite directions both 1 + d and the cross product vanish, so a half turn about a
    // perpendicular axis is used; Y replaces X when from lies along X.
    if (d < -0.9999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
        if (glm::length(axis) < 1e-3f) axis = glm::cross(glm::vec3(0, 1, 0), from);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(from, to);
    // Normalising (1 + d, cross) gives the half angle without trigonometry: at 90 degrees d is 0,
    // so w becomes 0.707, the cosine of 45.
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

}  // namespace

Pose AimArm(const Pose& base, bool left, glm::vec3 upper, glm::vec3 fore) {
    const Rig& rig = Rig::Customer();
    const char* side = left ? "_l" : "_r";
    if (!left) {
        upper.x = -upper.x;
        fore.x = -fore.x;
    }
    const Bone& ua = rig.Get(std::string("jt_upperarm") + side);
    const Bone& fa = rig.Get(std::string("jt_forearm") + side);
    const glm::quat qu = Arc(fa.head - ua.head, upper);
    // The forearm inherits the upper arm's rotation, so its target is first brought into that
    // frame; qu * qf then takes the resting forearm to fore.
    const glm::quat qf = Arc(fa.tail - fa.head, glm::inverse(qu) * glm::normalize(fore));
    Pose p = base;
    p.angles[static_cast<size_t>(rig.Find(std::string("jt_upperarm") + side))] = EulerYXZ(qu);
    p.angles[static_cast<size_t>(rig.Find(std::string("jt_forearm") + side))] = EulerYXZ(qf);
    return p;
}

Pose AimArms(const Pose& base, glm::vec3 upper, glm::vec3 fore) {
    return AimArm(AimArm(base, true, upper, fore), false, upper, fore);
}

Timeline& Timeline::Key(float time, const Pose& pose) {
    keys.emplace_back(time, pose);
    return *this;
}

Pose Timeline::At(float time) const {
    if (keys.empty()) return Pose();
    if (time <= keys.front().first) return keys.front().second;
    if (time >= keys.back().first) return keys.back().second;
    // Keys must have been added in ascending time. The search ends with keys[i] before time and
    // keys[i + 1] at or after it, so t1 - t0 is above zero even when two keys share a time.
    size_t i = 0;
    while (keys[i + 1].first < time) ++i;
    const float t0 = keys[i].first, t1 = keys[i + 1].first;
    const float u = (time - t0) / (t1 - t0);
    const Pose& p1 = keys[i].second;
    const Pose& p2 = keys[i + 1].second;
    // Catmull-Rom tangents scaled to the key spacing; the end keys have none, so clips start and
    // finish at rest.
    auto tangent = [&](size_t k) -> Pose {
        if (k == 0 || k + 1 >= keys.size()) return Pose() * 0.0f;
        const float dt = keys[k + 1].first - keys[k - 1].first;
        return (keys[k + 1].second + keys[k - 1].second * -1.0f) * (1.0f / dt);
    };
    const Pose m1 = tangent(i) * (t1 - t0), m2 = tangent(i + 1) * (t1 - t0);
    const float u2 = u * u, u3 = u2 * u;
    // Hermite weights: halfway, u = 0.5 gives 0.5, 0.125, 0.5 and -0.125. The curve can overshoot
    // its keys, which is why the lids are clamped afterwards.
    const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    Pose r = p1 * h00 + m1 * h10 + p2 * h01 + m2 * h11;
    r.lidL = std::clamp(r.lidL, 0.0f, 1.0f);
    r.lidR = std::clamp(r.lidR, 0.0f, 1.0f);
    return r;
}

}  // namespace kurlos::artgen
