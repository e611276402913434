/*
 * Builds a level's id: index 7 gives Level_7, and its special variant of type X gives Level_7_X.
 */
#include "framework/levels/level.h"

namespace kurlos {

KURLOS_REGISTER(Design)
KURLOS_REGISTER(Level)

std::string Level::GetLevelId(int globalLevelIndex, bool isSpecial) const {
    std::string id = "Level_" + std::to_string(globalLevelIndex);
    if (isSpecial) id += "_" + SpecialType;
    return id;
}

}  // namespace kurlos
