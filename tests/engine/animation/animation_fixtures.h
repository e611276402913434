/*
 * Builds clips, states, transitions and controllers from short argument lists, and supplies a test
 * base class whose world holds a small bone tree. A test composes a controller from the builders,
 * hands it with its clips to AddAnimator, then calls Tick and reads the bones through the
 * fixture's pointers. Clips find their bones by name, so the channel names used here must match
 * the names given to the objects. Every fixture frame is an eighth of a second, which lets tests
 * state poses as exact fractions: four frames into a one-second ramp from 0 to 1, the head is at x
 * = 0.5.
 */
#pragma once
// A tiny skeleton, tiny clips and controllers built in code, and a world that runs at a fixed step.
//
//   Character (Animator)
//   └─ Hips ─┬─ Spine ── Head ── Lid
//            └─ Arm

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/world.h"
#include "engine/render/animation_clip.h"

namespace animation_test {

// Key i pairs times[i] with values[i], so both lists need the same length. One vec4 type serves
// every path: translation and scale use x, y, z, and a rotation is a quaternion stored x, y, z, w.
inline eng::AnimationChannel Channel(const std::string& node, eng::ChannelPath path, std::vector<float> times,
                                     std::vector<glm::vec4> values) {
    eng::AnimationChannel c;
    c.targetNode = node;
    c.path = path;
    c.times = std::move(times);
    c.values = std::move(values);
    return c;
}

// The key layout puts w last, while glm's quaternion constructor takes w first, so the components
// are copied by name.
inline glm::vec4 AsVec4(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

inline glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// Head x moves from `from` to `to` over `seconds`.
inline eng::AnimationClip Ramp(const std::string& name, float seconds, float from = 0.0f, float to = 1.0f) {
    eng::AnimationClip clip;
    clip.name = name;
    clip.duration = seconds;
    // Two keys are enough, as the values between them are interpolated: a quarter of the way from
    // 0 to 1 gives 0.25. The y and z keys are 0, so playing this clip also pulls the head off its
    // rest height of 0.5.
    clip.channels.push_back(Channel("Head", eng::ChannelPath::Translation, {0.0f, seconds},
                                    {glm::vec4(from, 0, 0, 0), glm::vec4(to, 0, 0, 0)}));
    return clip;
}

// Head held at one translation and yaw for `seconds`.
inline eng::AnimationClip Hold(const std::string& name, float seconds, glm::vec3 position, float yawDegrees) {
    // Both keys carry the same value, so the pose does not depend on the clip's time. In a fade
    // between two such clips, whatever changes on the head comes from the blend weight alone.
    eng::AnimationClip clip;
    clip.name = name;
    clip.duration = seconds;
    clip.channels.push_back(Channel("Head", eng::ChannelPath::Translation, {0.0f, seconds},
                                    {glm::vec4(position, 0), glm::vec4(position, 0)}));
    const glm::vec4 q = AsVec4(Yaw(yawDegrees));
    clip.channels.push_back(Channel("Head", eng::ChannelPath::Rotation, {0.0f, seconds}, {q, q}));
    return clip;
}

// An empty clip name is allowed and makes a state that animates nothing, as the layer tests use.
inline eng::AnimatorState State(const std::string& name, const std::string& clip, bool loop = false,
                                float speed = 1.0f) {
    eng::AnimatorState s;
    s.Name = name;
    s.Clip = clip;
    s.Loop = loop;
    s.Speed = speed;
    return s;
}

inline eng::AnimatorParameter Param(const std::string& name, eng::AnimatorParameterType type) {
    eng::AnimatorParameter p;
    p.Name = name;
    p.Type = type;
    return p;
}

inline eng::AnimatorCondition When(const std::string& parameter,
                                   eng::AnimatorConditionMode mode = eng::AnimatorConditionMode::If,
                                   float threshold = 0.0f) {
    eng::AnimatorCondition c;
    c.Parameter = parameter;
    c.Mode = mode;
    c.Threshold = threshold;
    return c;
}

// Without conditions this transition would be refused when the controller is resolved, because no
// exit time is set here; use AtExit for that case.
inline eng::AnimatorTransition Transition(const std::string& from, const std::string& to,
                                          std::vector<eng::AnimatorCondition> conditions,
                                          float duration = 0.0f) {
    eng::AnimatorTransition t;
    t.From = from;
    t.To = to;
    t.Conditions = std::move(conditions);
    t.Duration = duration;
    return t;
}

inline eng::AnimatorTransition AtExit(const std::string& from, const std::string& to, float exitTime,
                                      std::vector<eng::AnimatorCondition> conditions = {},
                                      float duration = 0.0f) {
    eng::AnimatorTransition t = Transition(from, to, std::move(conditions), duration);
    t.HasExitTime = true;
    t.ExitTime = exitTime;
    return t;
}

// The names inside are still plain strings at this point; they are checked and turned into indices
// when an animator takes the controller. The name "test" is what error messages show.
inline std::shared_ptr<eng::AnimatorController> Controller(std::vector<eng::AnimatorParameter> parameters,
                                                           std::vector<eng::AnimatorLayer> layers) {
    auto c = std::make_shared<eng::AnimatorController>();
    c->SetName("test");
    c->Parameters = std::move(parameters);
    c->Layers = std::move(layers);
    return c;
}

// No default state is named, so the layer starts in the first state listed. Mask and weight keep
// their defaults until the caller changes them.
inline eng::AnimatorLayer Layer(std::vector<eng::AnimatorState> states,
                                std::vector<eng::AnimatorTransition> transitions = {},
                                const std::string& name = "Base") {
    eng::AnimatorLayer l;
    l.Name = name;
    l.States = std::move(states);
    l.Transitions = std::move(transitions);
    return l;
}

// A world at a fixed step with the tiny skeleton; the animator sits on the skeleton's root.
class AnimatorFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.125f;  // exact in binary, so normalized times come out exact

    AnimatorFixture() {
        world.Time().fixedStep = kStep;
        character = &world.CreateObject("Character");
        hips = &character->CreateChild("Hips");
        spine = &hips->CreateChild("Spine");
        head = &spine->CreateChild("Head");
        lid = &head->CreateChild("Lid");
        arm = &hips->CreateChild("Arm");
        // The clips' keys put the head elsewhere, so a y of 0.5 tells a test that it is seeing the
        // rest pose.
        head->SetLocalPosition({0.0f, 0.5f, 0.0f});
    }

    eng::Animator& AddAnimator(std::shared_ptr<eng::AnimatorController> controller,
                               std::vector<eng::AnimationClip> clips) {
        auto& a = character->AddComponent<eng::Animator>();
        a.SetClips(std::move(clips));
        a.SetController(std::move(controller));
        return a;
    }

    // The world's fixed step sets the frame length, so the zero passed in does not stop time:
    // Tick(4) moves on by 0.5 s.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(0.0f);
    }

    eng::World world;
    // These point into the world, which owns the objects. A test that destroys one must not use
    // its pointer afterwards.
    eng::SceneObject* character = nullptr;
    eng::SceneObject* hips = nullptr;
    eng::SceneObject* spine = nullptr;
    eng::SceneObject* head = nullptr;
    eng::SceneObject* lid = nullptr;
    eng::SceneObject* arm = nullptr;
};

// For a turn about Y, q.y is the sine and q.w the cosine of half the angle, hence the doubling: 90
// degrees gives atan2(0.707, 0.707) = 45, times 2. The negated quaternion is the same rotation but
// reads 360 degrees away.
inline float YawOf(const glm::quat& q) {
    // The skeleton's test clips only turn about Y.
    return glm::degrees(2.0f * std::atan2(q.y, q.w));
}

}  // namespace animation_test
