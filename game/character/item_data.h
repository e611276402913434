#pragma once
// The data asset behind an inventory item, found through the resource locator by the item's
// address. Null (logged) when the item is not an address or nothing is registered for it.

#include <memory>

#include "engine/core/log.h"
#include "framework/inventory/inventory_item.h"
#include "toolkit/assets/resourceables.h"

namespace kurlos {

template <class T>
std::shared_ptr<T> LoadItemData(const IInventoryItem* item) {
    if (!item) {
        eng::Log::Error("Trying to load the data of a null item.");
        return nullptr;
    }
    const auto* address = dynamic_cast<const ResourceableAddressAsset*>(item);
    if (!address) {
        eng::Log::Error("The item " + item->GetUniqueId() + " is not a resourceable address, so its " +
                        T::StaticType().shortName + " cannot be found.");
        return nullptr;
    }
    return Resourceables::Load<T>(ResourceAddress(address));
}

}  // namespace kurlos
