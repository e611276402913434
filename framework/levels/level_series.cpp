/*
 * Turns the nested list of days into one flat level numbering and converts between the two.
 * Lookups by global index or by record go through a list cached on first use, while the day
 * arithmetic walks the days and adds up their level counts. A null day counts as zero levels in
 * both, which keeps the two numberings in step.
 */
#include "framework/levels/level_series.h"

#include "engine/core/log.h"

namespace kurlos {

KURLOS_REGISTER(LevelSeries)

namespace {
int DayLevelCount(const std::shared_ptr<LevelDay>& day) {
    return day ? static_cast<int>(day->Levels.size()) : 0;
}
}  // namespace

const std::vector<std::shared_ptr<Level>>& LevelSeries::GetLevels() const {
    // The flag, not an empty list, marks the cache as built, so a series without levels is not
    // walked again on each call. Days has to be filled before the first call.
    if (!flattened) {
        flattenedLevels.clear();
        for (const auto& day : Days)
            if (day) flattenedLevels.insert(flattenedLevels.end(), day->Levels.begin(), day->Levels.end());
        flattened = true;
    }
    return flattenedLevels;
}

Level* LevelSeries::GetLevel(int globalLevelIndex) const {
    const auto& levels = GetLevels();
    if (globalLevelIndex < 0 || globalLevelIndex >= static_cast<int>(levels.size())) {
        eng::Log::Error("Level index " + std::to_string(globalLevelIndex) + " is outside the level series (" +
                            std::to_string(levels.size()) + " levels).",
                        this);
        return nullptr;
    }
    return levels[static_cast<size_t>(globalLevelIndex)].get();
}

Level* LevelSeries::GetLevel(int dayIndex, int levelIndex) const {
    // The day index is checked first because the level check already reads Days at that position.
    // A null day has a count of 0, so it fails here before it could be dereferenced below.
    if (dayIndex < 0 || dayIndex >= static_cast<int>(Days.size()) || levelIndex < 0 ||
        levelIndex >= DayLevelCount(Days[static_cast<size_t>(dayIndex)])) {
        eng::Log::Error("There is no level " + std::to_string(levelIndex) + " in day " +
                            std::to_string(dayIndex) + " of the level series.",
                        this);
        return nullptr;
    }
    return Days[static_cast<size_t>(dayIndex)]->Levels[static_cast<size_t>(levelIndex)].get();
}

LevelDay* LevelSeries::GetDay(int globalLevelIndex) const {
    // With at least one day GetDayIndex() gives a valid position, so the empty series is the one
    // case to catch. An index past the end yields the first day.
    if (Days.empty()) return nullptr;
    return Days[static_cast<size_t>(GetDayIndex(globalLevelIndex))].get();
}

int LevelSeries::GetDayIndex(int globalLevelIndex) const {
    int total = 0;
    for (size_t d = 0; d < Days.size(); ++d) {
        total += DayLevelCount(Days[d]);
        // With days of 3 and 2 levels the totals are 3 and 5: index 3 fails 3 < 3 and passes 3 <
        // 5, giving day 1.
        if (globalLevelIndex < total) return static_cast<int>(d);
    }
    return 0;
}

int LevelSeries::GetLevelIndexInDay(int globalLevelIndex) const {
    int before = 0;
    for (const auto& day : Days) {
        int count = DayLevelCount(day);
        // With days of 3 and 2 levels, index 4 fails 4 < 3, then passes 4 < 5 with `before` at 3,
        // giving position 1.
        if (globalLevelIndex < before + count) return globalLevelIndex - before;
        before += count;
    }
    return 0;
}

int LevelSeries::GetGlobalLevelIndex(int dayIndex, int levelIndex) const {
    int index = levelIndex;
    for (int d = 0; d < dayIndex && d < static_cast<int>(Days.size()); ++d)
        index += DayLevelCount(Days[static_cast<size_t>(d)]);
    return index;
}

int LevelSeries::GetGlobalLevelIndex(const Level* level) const {
    if (!level) return -1;
    const auto& levels = GetLevels();
    // Compares by identity, so a record listed twice reports its first position.
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].get() == level) return static_cast<int>(i);
    return -1;
}

int LevelSeries::GetDayIndexOf(const LevelDay* day) const {
    if (!day) return -1;
    for (size_t d = 0; d < Days.size(); ++d)
        if (Days[d].get() == day) return static_cast<int>(d);
    return -1;
}

int LevelSeries::GetGlobalNextLevelIndex(int globalLevelIndex) const {
    int count = LevelCount();
    // Also keeps the modulo below from dividing by zero.
    if (count == 0) return globalLevelIndex + 1;
    // A stored index below -1 (a damaged value) still lands inside the series.
    // Computed wide so the largest stored int cannot overflow.
    long long next = (static_cast<long long>(globalLevelIndex) + 1) % count;
    // The C++ remainder takes the sign of the dividend: with 5 levels, index -4 gives -3 % 5 = -3,
    // then 2.
    return static_cast<int>(next < 0 ? next + count : next);
}

int LevelSeries::GetGlobalNextLevelIndex(const Level* level) const {
    // A null or unknown level has index -1, so the answer is then 0.
    return GetGlobalNextLevelIndex(GetGlobalLevelIndex(level));
}

}  // namespace kurlos
