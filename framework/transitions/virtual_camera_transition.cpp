#include "framework/transitions/virtual_camera_transition.h"

#include "engine/cameras/camera_brain.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "framework/cameras/main_camera.h"

namespace kurlos {

KURLOS_REGISTER(VirtualCameraTransition)

eng::Sequence VirtualCameraTransition::GetTransitionSequence() {
    Camera.TurnOn();
    // The brain notices the change in its late update; a frame later the blend it chose is known.
    co_await eng::Wait::NextFrame();
    eng::World* world = eng::World::Current();
    eng::Camera* main = world ? FindMainCamera(*world) : nullptr;
    eng::CameraBrain* brain = main ? main->GetComponent<eng::CameraBrain>() : nullptr;
    if (!brain) co_return;
    if (const eng::CameraBlend* blend = brain->ActiveBlend())
        co_await eng::Wait::Seconds(blend->definition.Duration);
}

}  // namespace kurlos
