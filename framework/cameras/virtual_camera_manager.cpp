/*
 * Keeps a list of entries in hierarchy order and one current address, and derives each managed
 * camera's on or off state from the two. The first scan and later registrations both go through
 * Collect, which filters and inserts. Apply then enables the entry that Find gives for the current
 * address and disables the rest. Find returns the first match, so list order decides between
 * entries that share an address.
 */
#include "framework/cameras/virtual_camera_manager.h"

#include "engine/assets/asset_database.h"
#include "engine/core/trace.h"

#include <algorithm>

#include "engine/core/log.h"
#include "framework/cameras/hierarchy_order.h"
#include "toolkit/core/startup_services.h"

namespace kurlos {

KURLOS_REGISTER(VirtualCameraManager)
KURLOS_STARTUP_SERVICE(VirtualCameraManager, StartupScope::Persistent, 80)

namespace {

// A rig camera that sits below another one is driven by it, not switched on its own.
bool IsChildOfAnotherCamera(const eng::SceneObject& object) {
    for (const eng::SceneObject* up = object.Parent(); up; up = up->Parent())
        if (up->GetComponent<eng::VirtualCamera>()) return true;
    return false;
}

}  // namespace

void VirtualCameraManager::AwakeInstance() {
    for (VirtualCameraEntry* entry : GetWorld().FindObjectsOfType<VirtualCameraEntry>(true)) Collect(*entry);
    Apply();
}

bool VirtualCameraManager::Collect(VirtualCameraEntry& entry) {
    // An entry can arrive twice, by the scan and by its own Awake; the second time is ignored.
    for (const auto& known : allCameras)
        if (known.Get() == &entry) return false;
    if (!entry.VirtualCamera() || IsChildOfAnotherCamera(entry.Owner())) return false;
    // This runs before the insertion, so Find sees only entries taken earlier. The set limits the
    // error to one per address: three entries sharing one address log it once. The duplicate is
    // still inserted.
    if (const ResourceableAddressAsset* address = entry.Address.get()) {
        if (Find(address) && reportedDuplicates.insert(address).second)
            eng::Log::Error("More than one camera uses the address " + address->Name(), &entry);
    }
    // Finds the first live entry that comes after the new one; when there is none, the position is
    // the end and the entry is appended.
    auto place =
        std::find_if(allCameras.begin(), allCameras.end(), [&](const eng::Ref<VirtualCameraEntry>& known) {
            return known && ComesBeforeInHierarchy(entry.Owner(), known->Owner());
        });
    allCameras.insert(place, eng::Ref<VirtualCameraEntry>(entry));
    return true;
}

void VirtualCameraManager::Register(VirtualCameraEntry& entry) {
    if (Collect(entry)) Apply();
}

void VirtualCameraManager::TurnOnCamera(const std::shared_ptr<ResourceableAddressAsset>& address) {
    // Only a change to another address is traced, but the state is applied again even for a
    // repeated one.
    if (address && address != current) {
        eng::AssetDatabase* db = eng::AssetDatabase::Current();
        eng::Trace::Emit("camera", {{"address", db ? db->AddressOf(address.get()) : std::string()}});
    }
    current = address;
    Apply();
}

VirtualCameraEntry* VirtualCameraManager::Find(const ResourceableAddressAsset* address) const {
    if (!address) return nullptr;
    for (const auto& entry : allCameras)
        if (entry && entry->Address.get() == address) return entry.Get();
    return nullptr;
}

std::vector<VirtualCameraEntry*> VirtualCameraManager::Cameras() const {
    std::vector<VirtualCameraEntry*> live;
    for (const auto& entry : allCameras)
        if (entry) live.push_back(entry.Get());
    return live;
}

void VirtualCameraManager::Apply() {
    // Entries destroyed since the last call are dropped here, so the list does not collect dead
    // references.
    allCameras.erase(std::remove(allCameras.begin(), allCameras.end(), nullptr), allCameras.end());
    // With no match this is null, which equals no live entry, so the loop switches all of them
    // off.
    VirtualCameraEntry* chosen = Find(current.get());
    for (VirtualCameraEntry* entry : Cameras())
        if (eng::VirtualCamera* camera = entry->VirtualCamera()) camera->SetEnabled(entry == chosen);
}

}  // namespace kurlos
