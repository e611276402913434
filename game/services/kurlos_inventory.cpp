/*
 * Registers the inventory as a scene start-up service and supplies its upgrade strategy.
 */
#include "game/services/kurlos_inventory.h"

#include "framework/inventory/level_based_inventory_upgrade_strategy.h"
#include "toolkit/core/startup_services.h"

namespace kurlos {

KURLOS_REGISTER(KurlosInventory)
KURLOS_STARTUP_SERVICE(KurlosInventory, StartupScope::Scene, 120)

std::unique_ptr<IInventoryUpgradeStrategy> KurlosInventory::GetUpgradeStrategy() {
    // Logged on each call, not once per run, and it does not change the result. The caller owns
    // the new strategy object.
    eng::Log::Warning(
        "Using default implementation of the 'KurlosInventory.GetUpgradeStrategy()' framework method - which "
        "always "
        "returns new LevelBasedInventoryUpgradeStrategy(). Override if necessary.",
        this);
    return std::make_unique<LevelBasedInventoryUpgradeStrategy>();
}

}  // namespace kurlos
