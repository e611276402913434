/*
 * Gives a strip's data point its name and a readable one-line description, both coping with a
 * missing item.
 */
#include "game/ui/selectors/displayable_selector_data.h"

namespace kurlos {

std::string DisplayableSelectorData::Name() const {
    if (!Item) return "";
    // Items of other types, and records with an empty name, fall through to the id.
    if (dynamic_cast<const DisplayableInventoryItem*>(Item.get()) && !Item->Name().empty())
        return Item->Name();
    return Item->GetUniqueId();
}

std::string DisplayableSelectorData::ToString() const {
    return (Item ? Item->GetUniqueId() : std::string("no item")) + ", unlock level " +
           std::to_string(UnlockLevel) + ", day " + std::to_string(UnlockDay) +
           (FlippedIcon ? ", flipped" : "") + (IsVipLevel ? ", VIP" : "");
}

}  // namespace kurlos
