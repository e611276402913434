#pragma once
// When the customer's visit is played at all. The very first level opens straight on the styling
// (the player meets the game before the salon's routine), and a special variant is the same
// customer staying on, so neither walks her in or shows the customer screen. She does not walk
// out when a special variant may follow, nor at the end of one.

#include "framework/levels/level.h"
#include "framework/levels/lvlc_data.h"

namespace kurlos {

inline bool SkipsCustomerArrival(int displayableLevel, const LvlCData* data) {
    return displayableLevel == 1 || (data && data->IsSpecial());
}

inline bool SkipsCustomerDeparture(const Level* level, const LvlCData* data) {
    return (level && level->SpecialAfterLevel) || (data && data->IsSpecial());
}

}  // namespace kurlos
