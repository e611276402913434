#pragma once
// One view of the customer's head: the camera-position item (the key under which the customer
// files her clusters and places) and the virtual camera that shows it.

#include <memory>

#include "engine/core/component.h"
#include "framework/inventory/inventory_item.h"

namespace kurlos {

struct CharacterCameraPosition {
    std::shared_ptr<IDisplayableInventoryItem> CameraPosition;
    // The scene object of the camera rig's virtual camera for this view.
    eng::Ref<eng::SceneObject> VirtualCamera;

    static void Describe(eng::Fields<CharacterCameraPosition>& f) {
        f("CameraPosition", &CharacterCameraPosition::CameraPosition);
        f("VirtualCamera", &CharacterCameraPosition::VirtualCamera);
    }
};

}  // namespace kurlos
