#pragma once
// A data point of the game's item strips: an inventory item, and when it is not owned yet the
// level that rewards it (1-based over the whole series) and that level's day (1-based); -1 for
// owned and revenge-special items. Equal data points show the same item (the same record) with the
// same unlock level, day, flip and VIP flag; the lock type does not take part.

#include <memory>
#include <string>

#include "framework/inventory/inventory_item.h"
#include "framework/ui/selector/selector_lock_type.h"

namespace kurlos {

class DisplayableSelectorData : public ISelectorButtonData {
public:
    DisplayableSelectorData() = default;
    DisplayableSelectorData(std::shared_ptr<IDisplayableInventoryItem> item, int unlockLevel, int unlockDay,
                            bool isVipLevel)
        : Item(std::move(item)), UnlockLevel(unlockLevel), UnlockDay(unlockDay), IsVipLevel(isVipLevel) {}

    std::shared_ptr<IDisplayableInventoryItem> Item;
    int UnlockLevel = -1;
    int UnlockDay = -1;
    bool FlippedIcon = false;
    bool IsVipLevel = false;

    // The record's asset name when it has one, else the item's id.
    std::string Name() const override;
    std::string ToString() const override;

    bool operator==(const DisplayableSelectorData& other) const {
        return Item == other.Item && UnlockLevel == other.UnlockLevel && UnlockDay == other.UnlockDay &&
               FlippedIcon == other.FlippedIcon && IsVipLevel == other.IsVipLevel;
    }
    bool operator!=(const DisplayableSelectorData& other) const { return !(*this == other); }
};

}  // namespace kurlos
