#pragma once
// Moves the main camera itself to a stored pose and back to where it started, for views the
// virtual cameras do not cover. While a virtual camera is live the camera brain places the camera
// every frame, so zooms are for scenes (or moments) without one.
//
// The start pose is captured once: on the manager's first frame, or at its first use when that is
// earlier, so the camera's own set-up (it is aimed when its object is switched on) has run.

#include <optional>

#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "engine/render/camera.h"
#include "framework/cameras/zoom_data.h"
#include "toolkit/core/singleton.h"

namespace kurlos {

class ZoomableManager : public SingletonComponent<ZoomableManager> {
    KURLOS_COMPONENT(ZoomableManager, eng::Component)
public:
    static ZoomableManager* CreateZoomableManagerIfDoesntExist() { return CreateIfDoesntExist(false); }

    // Position and rotation together over `duration`, and the field of view when the data has one.
    eng::TweenHandle ZoomTween(const ZoomData& zoomData, float duration);
    eng::TweenHandle ZoomTween(float duration) { return ZoomTween(OriginalZoomData(), duration); }
    // The tween, waited for to its end.
    eng::Sequence Zoom(ZoomData zoomData, float duration);
    eng::Sequence Zoom(float duration) { return Zoom(OriginalZoomData(), duration); }
    void InstantZoom(const ZoomData& zoomData);
    void InstantZoom() { InstantZoom(OriginalZoomData()); }

    // The main camera's pose at the start; Rotation in [0, 360) degrees.
    const ZoomData& OriginalZoomData();
    eng::Camera* MainCamera();

protected:
    void Start() override { OriginalZoomData(); }

private:
    eng::Ref<eng::Camera> mainCamera;
    std::optional<ZoomData> originalZoomData;
    ZoomData noCamera;
    eng::TweenHandle zoomTween;
};

}  // namespace kurlos
