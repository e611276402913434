/*
 * Computes the pose a virtual camera offers and records when it was enabled. Pose reads the
 * targets on each call; the brain uses it for the view, and LateUpdate writes it back to the
 * object. Enable stamps come from one counter per world, so they can be compared between its
 * cameras.
 */
#include "engine/cameras/virtual_camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"

namespace eng {

KURLOS_REGISTER(VirtualCamera)

namespace {

// Enable order of the world's virtual cameras; a per-world service so tests with their own world
// start from zero and nothing outlives its world.
struct VirtualCameraClock {
    std::uint64_t next = 0;
};

// A rotation that points +Z (a camera's view direction) along `direction`.
glm::quat FacingRotation(const glm::vec3& direction, const glm::quat& fallback) {
    const float length = glm::length(direction);
    // A target at the camera's own position gives no direction to normalise, so the caller's
    // rotation is kept.
    if (length < 1e-6f) return fallback;
    const glm::vec3 forward = direction / length;
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    // When looking almost straight up or down, the cross product with +Y would shrink towards
    // zero, so +Z takes its place.
    if (std::abs(glm::dot(forward, up)) > 0.999f) up = glm::vec3(0.0f, 0.0f, 1.0f);
    // The order of the factors matters: forward +Z yields right = +X and trueUp = +Y, which is the
    // identity rotation.
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec3 trueUp = glm::cross(forward, right);
    return glm::quat_cast(glm::mat3(right, trueUp, forward));
}

}  // namespace

CameraPose CameraPose::Mix(const CameraPose& a, const CameraPose& b, float weight) {
    CameraPose out;
    out.position = glm::mix(a.position, b.position, weight);
    out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, weight));
    out.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * weight;
    return out;
}

void VirtualCamera::Describe(Fields<VirtualCamera>& f) {
    f("Priority", &VirtualCamera::Priority);
    f("FieldOfView", &VirtualCamera::FieldOfView);
    f("Follow", &VirtualCamera::Follow);
    f("FollowOffset", &VirtualCamera::FollowOffset);
    f("LookAt", &VirtualCamera::LookAt);
}

CameraPose VirtualCamera::Pose() const {
    CameraPose pose;
    pose.fieldOfView = FieldOfView;
    pose.position = Follow ? Follow->Position() + FollowOffset : Owner().Position();
    pose.rotation = Owner().Rotation();
    // Measured from the position after Follow was applied, so the camera faces the target from
    // where it will stand.
    if (LookAt) pose.rotation = FacingRotation(LookAt->Position() - pose.position, pose.rotation);
    return pose;
}

void VirtualCamera::OnEnable() {
    enableStamp = ++GetWorld().GetOrAddService<VirtualCameraClock>().next;
}

void VirtualCamera::LateUpdate() {
    if (!Follow && !LookAt) return;
    const CameraPose pose = Pose();
    Owner().SetPosition(pose.position);
    Owner().SetRotation(pose.rotation);
}

}  // namespace eng
