/*
 * Moves its owner, and the Camera on it if there is one, to the pose of the virtual camera that
 * PickLive chooses. ManualUpdate is the whole step: choose, start or drop a blend, raise the
 * event, advance, apply. The shown pose is not stored separately; CurrentPose reads it back from
 * the object that Apply writes to. `updates` counts the steps for WaitForBlend.
 */
#include "engine/cameras/camera_brain.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace eng {

KURLOS_REGISTER(CameraBrain)

void CameraBrain::Describe(Fields<CameraBrain>& f) {
    f("DefaultBlend", &CameraBrain::DefaultBlend);
    f("CustomBlends", &CameraBrain::CustomBlends);
    f("UpdateMode", &CameraBrain::UpdateMode);
    f("IgnoreTimeScale", &CameraBrain::IgnoreTimeScale);
}

VirtualCamera* CameraBrain::PickLive(const std::vector<VirtualCamera*>& cameras) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : cameras) {
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        if (!best || camera->Priority > best->Priority ||
            (camera->Priority == best->Priority && camera->EnableStamp() > best->EnableStamp()))
            best = camera;
    }
    return best;
}

void CameraBrain::LateUpdate() {
    if (UpdateMode != BrainUpdateMode::LateUpdate) return;
    const Time& time = GetWorld().Time();
    ManualUpdate(IgnoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
}

void CameraBrain::ManualUpdate(float deltaTime) {
    ++updates;
    VirtualCamera* next = PickLive(GetWorld().FindObjectsOfType<VirtualCamera>());
    VirtualCamera* previous = live.Get();
    if (next != previous) {
        live = next;
        if (next && previous) {
            const auto& definition =
                FindBlend(CustomBlends, DefaultBlend, previous->Owner().Name(), next->Owner().Name());
            if (definition.IsCut()) {
                blend.reset();
            } else {
                // From the pose shown now, which is mid-way when a blend was running.
                blendStart = CurrentPose();
                // The definition is copied, so editing CustomBlends or DefaultBlend does not alter
                // a blend under way.
                blend = CameraBlend{previous, next, definition, 0.0f};
                // This frame's time belongs to the old view.
                deltaTime = 0.0f;
            }
        } else {
            blend.reset();
        }
        // Listeners run before Apply, so they find the object not yet moved to this update's pose.
        LiveCameraChanged.Invoke(next, previous);
    }
    if (!next) return;
    if (blend) {
        blend->elapsed += deltaTime;
        if (blend->Progress() >= 1.0f) blend.reset();
    }
    // blendStart stays fixed while next->Pose() is read on each update, so the blend homes in on a
    // moving target. With Duration 2 and elapsed 0.5, a Linear blend has a weight of 0.25.
    Apply(blend ? CameraPose::Mix(blendStart, next->Pose(), blend->definition.Weight(blend->Progress()))
                : next->Pose());
}

Sequence CameraBrain::WaitForBlend() {
    Ref<CameraBrain> self(this);
    const std::uint64_t since = updates;
    // A later update is required because a camera enabled just now has not started its blend yet,
    // and IsBlending would still read false. The wait also ends when the brain is gone.
    auto settled =
        Wait::Until([self, since] { return !self || (self->updates > since && !self->IsBlending()); });
    co_await settled;
}

CameraPose CameraBrain::CurrentPose() const {
    CameraPose pose;
    pose.position = Owner().Position();
    pose.rotation = Owner().Rotation();
    if (const Camera* camera = GetComponent<Camera>()) pose.fieldOfView = camera->FieldOfView;
    return pose;
}

void CameraBrain::Apply(const CameraPose& pose) {
    Owner().SetPosition(pose.position);
    Owner().SetRotation(pose.rotation);
    if (Camera* camera = GetComponent<Camera>()) camera->FieldOfView = pose.fieldOfView;
}

}  // namespace eng
