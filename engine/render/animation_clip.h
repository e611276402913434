#pragma once
// Animation clips as plain data: per-node translation / rotation / scale tracks with key times. The
// animation system samples them; Sample() is the one shared rule for reading a track at a time.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace eng {

enum class ChannelPath { Translation, Rotation, Scale };
enum class Interpolation { Linear, Step };

struct AnimationChannel {
    std::string targetNode;  // name of the animated scene node
    ChannelPath path = ChannelPath::Translation;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;       // seconds, ascending
    std::vector<glm::vec4> values;  // one per time: xyz for translation / scale, quaternion xyzw for rotation

    // Clamped to the first and last keys; rotations are interpolated on the shortest arc.
    glm::vec4 Sample(float time) const;
    glm::vec3 SampleVector(float time) const { return glm::vec3(Sample(time)); }
    glm::quat SampleRotation(float time) const;
};

struct AnimationClip {
    std::string name;
    float duration = 0.0f;  // the last key time over all channels
    std::vector<AnimationChannel> channels;

    const AnimationChannel* Find(const std::string& node, ChannelPath path) const;
};

}  // namespace eng
