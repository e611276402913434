/*
 * Plays a list of camera blends one after another as a coroutine. Each step raises its camera
 * above the others, updates the brain once a frame until the blend ends, then restores the saved
 * values. Brain and cameras are held as references that are checked again after each wait, since
 * either may be gone by then.
 */
#include "framework/transitions/camera_blend_transition.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "framework/cameras/main_camera.h"

namespace kurlos {

KURLOS_REGISTER(CameraBlendTransition)

eng::Sequence CameraBlendTransition::GetTransitionSequence() {
    // An empty list ends before the lookup, so it needs no brain and logs no error.
    if (Blends.empty()) co_return;
    eng::World* world = eng::World::Current();
    eng::Camera* main = world ? FindMainCamera(*world) : nullptr;
    eng::Ref<eng::CameraBrain> brain = main ? main->GetComponent<eng::CameraBrain>() : nullptr;
    if (!brain) {
        eng::Log::Error("A camera brain on the main camera is required for camera-blend transitions");
        co_return;
    }
    // A copy: the walk must not depend on the list staying as it is while it plays.
    const std::vector<CameraBlendStep> steps = Blends;
    for (const CameraBlendStep& step : steps) {
        if (!brain) co_return;
        co_await BlendBetweenCameras(brain, step);
    }
}

// Both parameters are taken by value so that they live in the coroutine across its waits.
eng::Sequence CameraBlendTransition::BlendBetweenCameras(eng::Ref<eng::CameraBrain> brain,
                                                         CameraBlendStep step) {
    eng::VirtualCamera* target = step.To.Get();
    if (!brain || !target) co_return;
    const eng::BrainUpdateMode mode = brain->UpdateMode;
    const eng::CameraBlendDefinition defaultBlend = brain->DefaultBlend;
    const int priority = target->Priority;
    const bool enabled = target->Enabled();

    brain->UpdateMode = eng::BrainUpdateMode::Manual;
    brain->DefaultBlend = step.Blend;
    // The highest possible priority puts the target level with or above every other camera.
    target->Priority = std::numeric_limits<int>::max();
    target->SetEnabled(true);

    eng::World& world = brain->GetWorld();
    // The brain is updated before IsBlending is tested, because the blend has not begun until an
    // update sees the new priority. A step without a blend therefore ends after one update.
    while (brain) {
        co_await eng::Wait::NextFrame();
        if (!brain) break;
        const eng::Time& time = world.Time();
        brain->ManualUpdate(brain->IgnoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
        if (!brain->IsBlending()) break;
    }
    if (brain) {
        brain->UpdateMode = mode;
        brain->DefaultBlend = defaultBlend;
    }
    // The camera is fetched again because `target` may no longer be valid after the waits.
    if (eng::VirtualCamera* camera = step.To.Get()) {
        camera->Priority = priority;
        camera->SetEnabled(enabled);
    }
}

}  // namespace kurlos
