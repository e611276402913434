/*
 * Reads keyframe tracks at a given time and finds a clip's track by node and path. Sample does the
 * reading on raw vec4 values; SampleRotation only reorders its xyzw result into glm's w-first
 * constructor.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>

namespace eng {

glm::vec4 AnimationChannel::Sample(float time) const {
    if (values.empty())
        return path == ChannelPath::Scale ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    if (times.size() < 2 || time <= times.front()) return values.front();
    if (time >= times.back()) return values[std::min(values.size(), times.size()) - 1];
    // First key strictly later than time. The clamps above keep prev and next inside times: with
    // keys 0, 1, 2 and time 1, next is 2, prev is 1 and t is 0.
    const auto upper = std::upper_bound(times.begin(), times.end(), time);
    const auto next = static_cast<std::size_t>(upper - times.begin());
    const std::size_t prev = next - 1;
    if (next >= values.size()) return values.back();
    if (interpolation == Interpolation::Step) return values[prev];
    const float span = times[next] - times[prev];
    const float t = span > 0.0f ? (time - times[prev]) / span : 0.0f;
    if (path == ChannelPath::Rotation) {
        const glm::quat a(values[prev].w, values[prev].x, values[prev].y, values[prev].z);
        glm::quat b(values[next].w, values[next].x, values[next].y, values[next].z);
        // b and -b are the same rotation; the sign nearer to a gives the shorter turn.
        if (glm::dot(a, b) < 0.0f) b = -b;
        const glm::quat q = glm::normalize(glm::slerp(a, b, t));
        return {q.x, q.y, q.z, q.w};
    }
    return values[prev] + (values[next] - values[prev]) * t;
}

glm::quat AnimationChannel::SampleRotation(float time) const {
    const glm::vec4 v = Sample(time);
    return glm::quat(v.w, v.x, v.y, v.z);
}

const AnimationChannel* AnimationClip::Find(const std::string& node, ChannelPath path) const {
    for (const auto& c : channels) {
        if (c.targetNode == node && c.path == path) return &c;
    }
    return nullptr;
}

}  // namespace eng
