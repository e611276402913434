/*
 * Tells whether a level opens or closes its day, comparing pointers, so an equal copy does not
 * match.
 */
#include "framework/levels/level_day.h"

namespace kurlos {

KURLOS_REGISTER(LevelDay)

bool LevelDay::IsLevelFirst(const Level* level) const {
    return !Levels.empty() && Levels.front().get() == level;
}

bool LevelDay::IsLevelLast(const Level* level) const {
    return !Levels.empty() && Levels.back().get() == level;
}

}  // namespace kurlos
