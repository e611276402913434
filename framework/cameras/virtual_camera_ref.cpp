/*
 * Passes the address to the camera manager, asking for one to be created when none exists.
 */
#include "framework/cameras/virtual_camera_ref.h"

#include "framework/cameras/virtual_camera_manager.h"

namespace kurlos {

void VirtualCameraRef::TurnOn() const {
    if (VirtualCameraManager* manager = VirtualCameraManager::CreateIfDoesntExist(true))
        manager->TurnOnCamera(CameraAddress);
}

}  // namespace kurlos
