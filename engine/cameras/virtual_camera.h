#pragma once
// A virtual camera: a pose the real camera may take, with a priority. The CameraBrain on the real
// camera shows the live one — the highest priority among the enabled virtual cameras, and among
// equals the one enabled most recently — and blends whenever that changes. Switching the view is
// therefore just enabling a camera (or raising its priority); nothing talks to the brain directly.
//
// Without targets the pose is the object's own. With Follow the camera keeps FollowOffset (world
// axes) from that object; with LookAt it turns to face it. The object itself is moved to the pose
// every late update so that the scene shows where the camera is.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace eng {

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;

    // `weight` 0 gives a, 1 gives b.
    static CameraPose Mix(const CameraPose& a, const CameraPose& b, float weight);
};

class VirtualCamera final : public Component {
    KURLOS_COMPONENT(VirtualCamera, Component)

public:
    int Priority = 10;
    float FieldOfView = 60.0f;  // vertical, degrees
    Ref<SceneObject> Follow;
    glm::vec3 FollowOffset{0.0f};
    Ref<SceneObject> LookAt;

    // Where the real camera stands while this one is live; targets are read now.
    CameraPose Pose() const;
    // Grows each time a virtual camera of this world is enabled; breaks priority ties.
    std::uint64_t EnableStamp() const { return enableStamp; }

    static void Describe(Fields<VirtualCamera>& f);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    std::uint64_t enableStamp = 0;
};

}  // namespace eng
