/*
 * Moves the main camera to a given pose, either by a tween or at once, and remembers the pose it
 * had before the first zoom. Both ways find the camera, capture that pose, stop the running tween
 * and only then write to the camera; capturing later would store an already zoomed pose. Without a
 * camera a zoom does nothing.
 */
#include "framework/cameras/zoomable_manager.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "framework/cameras/main_camera.h"
#include "toolkit/core/startup_services.h"

namespace kurlos {

KURLOS_REGISTER(ZoomableManager)
KURLOS_STARTUP_SERVICE(ZoomableManager, StartupScope::Scene, 60)

namespace {

constexpr eng::Ease kZoomEase = eng::Ease::InOutQuad;

glm::quat FromEuler(const glm::vec3& degrees) {
    return glm::quat(glm::radians(degrees));
}

// Wraps an angle into [0, 360): -90 gives 270 and 725 gives 5. The last test is for rounding,
// since a tiny negative such as -0.000001 plus 360 becomes exactly 360 as a float.
float Positive(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

eng::Camera* ZoomableManager::MainCamera() {
    if (!mainCamera) mainCamera = FindMainCamera(GetWorld());
    return mainCamera.Get();
}

const ZoomData& ZoomableManager::OriginalZoomData() {
    if (originalZoomData) return *originalZoomData;
    // Without a camera there is nothing to come back to yet: asked again, it tries again.
    eng::Camera* camera = MainCamera();
    // The default pose is returned but not stored in originalZoomData, which is what lets a later
    // call capture the real one.
    if (!camera) return noCamera;
    const glm::vec3 euler = glm::degrees(glm::eulerAngles(camera->Owner().Rotation()));
    ZoomData start;
    start.Position = camera->Owner().Position();
    start.Rotation = {Positive(euler.x), Positive(euler.y), Positive(euler.z)};
    start.FieldOfView = camera->FieldOfView;
    originalZoomData = start;
    return *originalZoomData;
}

eng::TweenHandle ZoomableManager::ZoomTween(const ZoomData& zoomData, float duration) {
    eng::Camera* camera = MainCamera();
    if (!camera) return {};
    OriginalZoomData();  // the start pose is the one before the first zoom
    // A new zoom takes over from one still running rather than fighting it frame by frame.
    zoomTween.Kill();
    eng::SceneObject& object = camera->Owner();
    auto group = eng::Tweens::NewSequence(&zoomTween, &object);
    // The move is appended and the other tweens are joined to it, so they run side by side with
    // the same duration and easing.
    group->Append(eng::Tweens::Move(object, zoomData.Position, duration).SetEase(kZoomEase));
    group->Join(eng::Tweens::Rotate(object, FromEuler(zoomData.Rotation), duration).SetEase(kZoomEase));
    if (zoomData.FieldOfView > 0.0f) {
        // The callbacks run on later frames, when the camera may have been destroyed, so they hold
        // a Ref and do nothing to a camera that is gone.
        eng::Ref<eng::Camera> target(camera);
        group->Join(eng::Tweens::Float([target] { return target ? target->FieldOfView : 0.0f; },
                                       [target](const float& fov) {
                                           if (target) target->FieldOfView = fov;
                                       },
                                       zoomData.FieldOfView, duration, camera)
                        .SetEase(kZoomEase));
    }
    return zoomTween;
}

// The pose is taken by value because a coroutine would keep only a reference to the caller's data
// while it is suspended.
eng::Sequence ZoomableManager::Zoom(ZoomData zoomData, float duration) {
    eng::TweenHandle tween = ZoomTween(zoomData, duration);
    co_await tween;
}

void ZoomableManager::InstantZoom(const ZoomData& zoomData) {
    eng::Camera* camera = MainCamera();
    if (!camera) return;
    OriginalZoomData();
    // A tween left running would overwrite the pose set below on its next step.
    zoomTween.Kill();
    camera->Owner().SetPosition(zoomData.Position);
    camera->Owner().SetRotation(FromEuler(zoomData.Rotation));
    if (zoomData.FieldOfView > 0.0f) camera->FieldOfView = zoomData.FieldOfView;
}

}  // namespace kurlos
