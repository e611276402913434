#pragma once
// The data asset behind an inventory item, found through the resource locator by the item's
// address. Null (logged by the locator) when nothing of that type is registered for it.

#include <memory>

#include "engine/core/log.h"
#include "framework/inventory/inventory_item.h"
#include "toolkit/assets/resourceables.h"

namespace kurlos {

template <class T>
std::shared_ptr<T> LoadItemData(const IInventoryItem* item) {
    if (!item) {
        eng::Log::Error(std::string("Trying to load the ") + T::StaticType().shortName + " of a null item.");
        return nullptr;
    }
    return Resourceables::Load<T>(ResourceAddress(item));
}

}  // namespace kurlos
