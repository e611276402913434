/*
 * Mixes bone poses channel by channel, guided by a mask per bone. BlendPose and OverlayPose walk
 * the first pose's bones and index the second by the same number, so the second must be at least
 * as long. BlendPose also reads values whose mask bit is clear, so both sides need to start from
 * the same ground, which SetGround provides.
 */
#include "engine/animation/pose.h"

#include <cmath>

namespace eng {

void Pose::Resize(size_t count) {
    bones.assign(count, BonePose{});
    mask.assign(count, 0);
}

void Pose::SetGround(const Pose& other) {
    bones = other.bones;
    mask.assign(other.mask.size(), 0);
}

glm::quat SlerpShortest(const glm::quat& a, const glm::quat& b, float t) {
    if (t <= 0.0f || a == b) return a;
    if (t >= 1.0f) return b;
    glm::quat to = b;
    float cosAngle = glm::dot(a, to);
    // A quaternion and its negative are the same rotation; a negative dot means the negated one is
    // nearer, so flipping it gives the shorter arc.
    if (cosAngle < 0.0f) {
        to = -to;
        cosAngle = -cosAngle;
    }
    // Nearly parallel: the sine below loses its precision, and a normalised lerp is as good.
    if (cosAngle > 0.9995f) return glm::normalize(a * (1.0f - t) + to * t);
    const float angle = std::acos(cosAngle);
    const float sinAngle = std::sin(angle);
    // The weights keep the turning speed even: for an angle of 60 degrees and t 0.5, both are 0.5
    // / 0.866 = 0.577.
    const float wa = std::sin((1.0f - t) * angle) / sinAngle;
    const float wb = std::sin(t * angle) / sinAngle;
    return glm::normalize(a * wa + to * wb);
}

void BlendPose(Pose& a, const Pose& b, float t) {
    const size_t n = a.bones.size();
    for (size_t i = 0; i < n; ++i) {
        const uint8_t channels = a.mask[i] | b.mask[i];
        if (!channels) continue;
        BonePose& x = a.bones[i];
        const BonePose& y = b.bones[i];
        // If only b set the channel, x still holds the ground: 0 towards 10 at t 0.25 gives 2.5.
        if (channels & kPoseTranslation) x.position += (y.position - x.position) * t;
        if (channels & kPoseRotation) x.rotation = SlerpShortest(x.rotation, y.rotation, t);
        if (channels & kPoseScale) x.scale += (y.scale - x.scale) * t;
        a.mask[i] = channels;
    }
}

void OverlayPose(Pose& target, const Pose& source) {
    const size_t n = target.bones.size();
    for (size_t i = 0; i < n; ++i) {
        const uint8_t channels = source.mask[i];
        if (!channels) continue;
        if (channels == kPoseAll) {
            target.bones[i] = source.bones[i];
        } else {
            if (channels & kPoseTranslation) target.bones[i].position = source.bones[i].position;
            if (channels & kPoseRotation) target.bones[i].rotation = source.bones[i].rotation;
            if (channels & kPoseScale) target.bones[i].scale = source.bones[i].scale;
        }
        target.mask[i] |= channels;
    }
}

}  // namespace eng
