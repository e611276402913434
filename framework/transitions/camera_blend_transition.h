#pragma once
// Walks the view through several virtual cameras, each reached with a blend of its own. The brain
// is driven by hand for the walk, so each step's blend is the one used, and everything the walk
// changed (the brain's update mode and default blend, the camera's priority and switch) is put
// back after each step.

#include <vector>

#include "engine/cameras/camera_blend.h"
#include "engine/cameras/camera_brain.h"
#include "engine/cameras/virtual_camera.h"
#include "framework/transitions/transition.h"

namespace kurlos {

struct CameraBlendStep {
    eng::Ref<eng::VirtualCamera> To;
    eng::CameraBlendDefinition Blend;

    static void Describe(eng::Fields<CameraBlendStep>& f) {
        f("To", &CameraBlendStep::To);
        f("Blend", &CameraBlendStep::Blend);
    }
};

class CameraBlendTransition : public ITransition {
    KURLOS_OBJECT(CameraBlendTransition, ITransition)
public:
    std::vector<CameraBlendStep> Blends;

    eng::Sequence GetTransitionSequence() override;

    // One step: ends once the brain has finished blending to the step's camera.
    static eng::Sequence BlendBetweenCameras(eng::Ref<eng::CameraBrain> brain, CameraBlendStep step);

    static void Describe(eng::Fields<CameraBlendTransition>& f) {
        f("Blends", &CameraBlendTransition::Blends);
    }
};

}  // namespace kurlos
