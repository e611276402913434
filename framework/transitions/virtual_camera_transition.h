#pragma once
// Switches the rig to a camera by address and waits for the camera brain's blend to it.

#include "framework/cameras/virtual_camera_ref.h"
#include "framework/transitions/transition.h"

namespace kurlos {

class VirtualCameraTransition : public ITransition {
    KURLOS_OBJECT(VirtualCameraTransition, ITransition)
public:
    VirtualCameraRef Camera;

    eng::Sequence GetTransitionSequence() override;

    static void Describe(eng::Fields<VirtualCameraTransition>& f) {
        f("Camera", &VirtualCameraTransition::Camera);
    }
};

}  // namespace kurlos
