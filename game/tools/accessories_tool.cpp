#include "game/tools/accessories_tool.h"

#include "game/character/head_accessories_object.h"
#include "game/character/item_data.h"

namespace kurlos {

KURLOS_REGISTER(AccessoriesTool)

namespace {
// The accessory's data when it names a piece; null (logged) otherwise.
std::shared_ptr<HeadAccessoriesObject> LoadAccessory(const IInventoryItem* item, const eng::Object* by) {
    auto accessory = LoadItemData<HeadAccessoriesObject>(item);
    if (accessory && !accessory->Model) {
        eng::Log::Error("The accessory " + accessory->Name() + " has no model.", by);
        return nullptr;
    }
    return accessory;
}
}  // namespace

void AccessoriesTool::ItemSelected(const IInventoryItem* item) {
    Character* customer = ToolTarget();
    if (!item || !customer) return;
    auto accessory = LoadAccessory(item, this);
    if (!accessory) return;
    const MixerPartType kind = accessory->Model->PartType;
    // The extras go with the piece of their kind they came with: a new necklace replaces the old
    // necklace's, and earrings leave them alone.
    customer->RemoveRevengeJewelleryObjects(kind);
    customer->AddAccessories(item);
    customer->AddRevengeJewelleryObjects(accessory->HeadAccessoriesObjects, kind);
    PhaseSpecificToolBase::ItemSelected(item);
}

void AccessoriesTool::ItemRemoved(const IInventoryItem* item) {
    Character* customer = ToolTarget();
    if (!item || !customer) return;
    auto accessory = LoadAccessory(item, this);
    if (!accessory) return;
    PhaseSpecificToolBase::ItemRemoved(item);
    customer->RemoveAccessories(item);
    customer->RemoveRevengeJewelleryObjects(accessory->Model->PartType);
}

}  // namespace kurlos
