#pragma once
// Switches the rig's virtual cameras by address. On creation it takes every VirtualCameraEntry of
// the loaded scenes (inactive ones too) and switches their cameras off; from then on TurnOnCamera
// leaves exactly one of them on, and the camera brain blends to it.
//
// Two entries with one address are a content mistake: it is logged, and the first in hierarchy
// order is the one that address turns on, whatever order the entries were created or enabled in.
// A camera below another virtual camera's object belongs to that camera and is not managed.

#include <memory>
#include <set>
#include <vector>

#include "framework/cameras/virtual_camera_entry.h"
#include "toolkit/core/singleton.h"

namespace kurlos {

class VirtualCameraManager : public SingletonComponent<VirtualCameraManager> {
    KURLOS_COMPONENT(VirtualCameraManager, eng::Component)
public:
    // Switches on the camera with this address and every other managed camera off; an address no
    // entry has (or none) leaves them all off.
    void TurnOnCamera(const std::shared_ptr<ResourceableAddressAsset>& address);
    void TurnOnCamera(VirtualCameraEntry& entry) { TurnOnCamera(entry.Address); }

    // The entry an address turns on; null when no managed entry has it.
    VirtualCameraEntry* Find(const ResourceableAddressAsset* address) const;
    // The managed entries, in hierarchy order.
    std::vector<VirtualCameraEntry*> Cameras() const;

    // Takes an entry made after the manager; its camera follows the current choice at once.
    void Register(VirtualCameraEntry& entry);

protected:
    void AwakeInstance() override;

private:
    // Adds the entry in hierarchy order; false when it is not one to manage.
    bool Collect(VirtualCameraEntry& entry);
    void Apply();

    std::vector<eng::Ref<VirtualCameraEntry>> allCameras;
    std::shared_ptr<ResourceableAddressAsset> current;
    std::set<const ResourceableAddressAsset*> reportedDuplicates;
};

}  // namespace kurlos
