#pragma once
// Drives the real Camera on its object from the virtual cameras of the world. Each late update (or
// each ManualUpdate, for code that drives it frame by frame) it takes the live virtual camera — the
// highest Priority among the enabled ones, ties to the most recently enabled — and, when that has
// changed, blends from wherever the camera is at that moment to the new one. The first live camera
// is taken with a cut. With no virtual camera enabled the camera stays where it is.
//
// The blend is the pair's override from CustomBlends, else DefaultBlend (see camera_blend.h). A
// blend interrupted by another change starts the next from the pose reached so far, so the picture
// never jumps.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/cameras/camera_blend.h"
#include "engine/cameras/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/sequence.h"

namespace eng {

class Camera;

enum class BrainUpdateMode { LateUpdate, Manual };

struct CameraBlend {
    Ref<VirtualCamera> from;  // may read null: the blend goes on from the pose it started at
    Ref<VirtualCamera> to;
    CameraBlendDefinition definition;
    float elapsed = 0.0f;
    float Progress() const { return definition.Duration > 0.0f ? elapsed / definition.Duration : 1.0f; }
};

class CameraBrain final : public Component {
    KURLOS_COMPONENT(CameraBrain, Component)

public:
    CameraBlendDefinition DefaultBlend;
    std::vector<CameraBlendOverride> CustomBlends;
    BrainUpdateMode UpdateMode = BrainUpdateMode::LateUpdate;
    bool IgnoreTimeScale = false;

    bool IsBlending() const { return blend.has_value(); }
    // The running blend; null when not blending.
    const CameraBlend* ActiveBlend() const { return blend ? &*blend : nullptr; }
    VirtualCamera* ActiveVirtualCamera() const { return live.Get(); }

    // Raised when the live camera changes, with the new one and the one before (either may be null).
    Event<VirtualCamera*, VirtualCamera*> LiveCameraChanged;

    // Picks the live camera, advances any blend by `deltaTime` and places the camera. The late
    // update calls it with the frame's delta unless UpdateMode is Manual.
    void ManualUpdate(float deltaTime);
    // Ends once the brain has looked at the cameras again after this call and no blend is running,
    // so a caller may enable a virtual camera and at once wait for the view to settle on it.
    Sequence WaitForBlend();

    // The live choice among `cameras` as the brain makes it; null when none is enabled.
    static VirtualCamera* PickLive(const std::vector<VirtualCamera*>& cameras);

    static void Describe(Fields<CameraBrain>& f);

protected:
    void LateUpdate() override;

private:
    void Apply(const CameraPose& pose);
    CameraPose CurrentPose() const;

    Ref<VirtualCamera> live;
    std::optional<CameraBlend> blend;
    CameraPose blendStart;
    std::uint64_t updates = 0;
};

}  // namespace eng

KURLOS_ENUM_NAMES(eng::BrainUpdateMode, {"LateUpdate", eng::BrainUpdateMode::LateUpdate},
                  {"Manual", eng::BrainUpdateMode::Manual})
