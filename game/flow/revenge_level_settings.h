/*
 * Holds a list of inventory items as a settings asset, with the field described to the engine and
 * a getter for callers.
 */
#pragma once
// Revenge levels' settings: the items the selectors offer as revenge specials.

#include <memory>
#include <vector>

#include "framework/inventory/inventory_item.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

class RevengeLevelSettings : public SettingsAsset<RevengeLevelSettings> {
    KURLOS_OBJECT(RevengeLevelSettings, eng::Asset)

public:
    std::vector<std::shared_ptr<IInventoryItem>> revengeLevelSpecialItems;

    // Returns a copy of the list, so a caller may reorder or trim it without changing the asset;
    // the items themselves stay shared.
    std::vector<std::shared_ptr<IInventoryItem>> RevengeLevelSpecialItems() const {
        return revengeLevelSpecialItems;
    }

    static void Describe(eng::Fields<RevengeLevelSettings>& f) {
        f("revengeLevelSpecialItems", &RevengeLevelSettings::revengeLevelSpecialItems);
    }
};

}  // namespace kurlos
