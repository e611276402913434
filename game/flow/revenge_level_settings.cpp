#include "game/flow/revenge_level_settings.h"

#include <algorithm>

namespace kurlos {

KURLOS_REGISTER(RevengeLevelSettings)

bool RevengeLevelSettings::IsSpecialItem(const IInventoryItem* item) const {
    return item && std::any_of(revengeLevelSpecialItems.begin(), revengeLevelSpecialItems.end(),
                               [item](const auto& special) {
                                   return special && special->GetUniqueId() == item->GetUniqueId();
                               });
}

}  // namespace kurlos
