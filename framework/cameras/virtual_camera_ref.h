#pragma once
// A camera named in data by its address: {"CameraAddress": "cameras/addresses/<name>.json"}.

#include <memory>

#include "engine/core/fields.h"
#include "toolkit/assets/resourceables.h"

namespace kurlos {

struct VirtualCameraRef {
    std::shared_ptr<ResourceableAddressAsset> CameraAddress;

    // Makes the camera with this address the only one of the managed cameras switched on.
    void TurnOn() const;

    static void Describe(eng::Fields<VirtualCameraRef>& f) {
        f("CameraAddress", &VirtualCameraRef::CameraAddress);
    }
};

}  // namespace kurlos
