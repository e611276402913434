/*
 * Joins the manager on waking if there is one; an entry that wakes earlier is found by the
 * manager's own scan, so either order of creation works.
 */
#include "framework/cameras/virtual_camera_entry.h"

#include "framework/cameras/virtual_camera_manager.h"

namespace kurlos {

KURLOS_REGISTER(VirtualCameraEntry)

eng::VirtualCamera* VirtualCameraEntry::VirtualCamera() {
    if (!virtualCamera) virtualCamera = GetComponent<eng::VirtualCamera>();
    return virtualCamera.Get();
}

void VirtualCameraEntry::Awake() {
    if (VirtualCameraManager* manager = VirtualCameraManager::Instance()) manager->Register(*this);
}

}  // namespace kurlos
