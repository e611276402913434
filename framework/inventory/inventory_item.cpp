/*
 * Money ids are built from asset name and amount, in SetAmount or on request.
 */
#include "framework/inventory/inventory_item.h"

namespace kurlos {

KURLOS_REGISTER(IInventoryItem)
KURLOS_REGISTER(IDisplayableInventoryItem)
KURLOS_REGISTER(DisplayableInventoryItem)
KURLOS_REGISTER(MoneyInventoryItem)

std::string MoneyInventoryItem::MakeId(const std::string& assetName, int amount) {
    return "Money_" + assetName + "_" + std::to_string(amount);
}

void MoneyInventoryItem::SetAmount(int amount) {
    Amount = amount;
    UniqueId = MakeId(Name(), amount);
}

std::string MoneyInventoryItem::GetUniqueId() const {
    // Assigning Amount directly leaves a stored id as it was; only an empty one follows Amount.
    return UniqueId.empty() ? MakeId(Name(), Amount) : UniqueId;
}

}  // namespace kurlos
