/*
 * Finds the authored view of a makeup layer and has the camera manager turn its camera on.
 */
#include "game/makeup/makeup_camera.h"

#include "framework/cameras/virtual_camera_entry.h"
#include "framework/cameras/virtual_camera_manager.h"

namespace kurlos {

KURLOS_REGISTER(MakeupCamera)

void MakeupCamera::Describe(eng::Fields<MakeupCamera>& f) {
    f("CameraPositions", &MakeupCamera::CameraPositions);
}

void MakeupCamera::SetCamera(MakeupLayerType layer) {
    for (const MakeupCameraEntry& entry : CameraPositions) {
        // An entry without a virtual camera is passed over, so a later one for the same layer can
        // serve. The first entry with a camera ends the search, even if it can't be turned on.
        if (entry.Type != layer || !entry.Position.VirtualCamera) continue;
        VirtualCameraManager* cameras = VirtualCameraManager::Instance();
        auto* camera = entry.Position.VirtualCamera->GetComponent<VirtualCameraEntry>();
        if (cameras && camera) cameras->TurnOnCamera(*camera);
        return;
    }
}

}  // namespace kurlos
