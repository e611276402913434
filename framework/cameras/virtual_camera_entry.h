#pragma once
// Gives a virtual camera of the rig an identity that data can name: an address asset. Phases and
// transitions ask the VirtualCameraManager for a camera by address rather than holding the scene
// object, so the same authored transition works in any scene that has a camera for that address.

#include <memory>

#include "engine/cameras/virtual_camera.h"
#include "engine/core/component.h"
#include "toolkit/assets/resourceables.h"

namespace kurlos {

class VirtualCameraEntry : public eng::Component {
    KURLOS_COMPONENT(VirtualCameraEntry, eng::Component)
public:
    std::shared_ptr<ResourceableAddressAsset> Address;

    // The rig's virtual camera on the same object, looked up on first use; null when it has none.
    eng::VirtualCamera* VirtualCamera();

    static void Describe(eng::Fields<VirtualCameraEntry>& f) { f("Address", &VirtualCameraEntry::Address); }

protected:
    // Entries that appear after the manager (templates built later) join it here.
    void Awake() override;

private:
    eng::Ref<eng::VirtualCamera> virtualCamera;
};

}  // namespace kurlos
