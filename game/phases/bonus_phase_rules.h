#pragma once
// Who gets the bonus choice and which bonus phase then runs. Levels flagged for it offer the
// choice unless they are revenge levels; so does every special (VIP) level that is not one. A
// bonus phase (makeup, jewellery) runs only when it was chosen on such a level.

#include "game/flow/level_runtime_data.h"

namespace kurlos {

struct BonusLevelKind {
    bool rvChoice = false;
    bool revenge = false;
    bool special = false;
};

inline bool OffersBonusChoice(const BonusLevelKind& level) {
    if (level.rvChoice) return !level.revenge;
    return level.special && !level.revenge;
}

inline bool RunsBonusPhase(const BonusLevelKind& level, RVChoice chosen, RVChoice phase) {
    return chosen == phase && !level.revenge && (level.rvChoice || level.special);
}

}  // namespace kurlos
