#pragma once
// The game's inventory: the framework inventory with the level-based catch-up.

#include <memory>

#include "framework/inventory/inventory.h"

namespace kurlos {

class KurlosInventory final : public Inventory<KurlosInventory> {
    KURLOS_COMPONENT(KurlosInventory, Inventory<KurlosInventory>)

public:
    std::unique_ptr<IInventoryUpgradeStrategy> GetUpgradeStrategy() override;
};

}  // namespace kurlos
