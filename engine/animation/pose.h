#pragma once
// A skeleton pose as the animator builds it: a local translation / rotation / scale per driven bone,
// and per bone a mask of the channels that some source has set. Layers and cross-fades mix poses
// channel by channel, rotations along the shortest arc.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace eng {

enum PoseChannel : uint8_t {
    kPoseTranslation = 1,
    kPoseRotation = 2,
    kPoseScale = 4,
    kPoseAll = kPoseTranslation | kPoseRotation | kPoseScale,
};

struct BonePose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

struct Pose {
    std::vector<BonePose> bones;
    std::vector<uint8_t> mask;  // PoseChannel bits, one entry per bone

    size_t Size() const { return bones.size(); }
    void Resize(size_t count);
    // Takes other's values with an empty mask: the ground the next source is laid on. Keeps capacity.
    void SetGround(const Pose& other);
};

// Spherical blend from a towards b on the shorter arc; exactly a at 0 and b at 1.
glm::quat SlerpShortest(const glm::quat& a, const glm::quat& b, float t);

// a <- a mixed towards b by t, on every channel either has set; a's mask becomes the union. Where only one
// of them has a channel, the other holds the ground both were laid on, so the channel fades to or from it.
void BlendPose(Pose& a, const Pose& b, float t);

// target <- source's channels wherever source has them set (marking them in target's mask).
void OverlayPose(Pose& target, const Pose& source);

}  // namespace eng
