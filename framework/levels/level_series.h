#pragma once
// The series of days played in order, and the arithmetic over its one flat global level index:
// the day of an index, the position inside the day, the next index (the series loops forever).

#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/fields.h"
#include "framework/levels/level.h"
#include "framework/levels/level_day.h"

namespace kurlos {

class LevelSeries : public eng::Asset {
    KURLOS_OBJECT(LevelSeries, eng::Asset)
public:
    std::vector<std::shared_ptr<LevelDay>> Days;

    // Every day's levels in day order; built on first use and kept, as the days do not change
    // while the game runs.
    const std::vector<std::shared_ptr<Level>>& GetLevels() const;
    int LevelCount() const { return static_cast<int>(GetLevels().size()); }

    // Null, with an error, for an index outside the series.
    Level* GetLevel(int globalLevelIndex) const;
    // Null, with an error, when there is no such day or level.
    Level* GetLevel(int dayIndex, int levelIndex) const;
    // Null when the series has no days.
    LevelDay* GetDay(int globalLevelIndex) const;

    // The first day whose running level total passes the index; 0 past the end.
    int GetDayIndex(int globalLevelIndex) const;
    // The index less the levels of the earlier days; 0 past the end.
    int GetLevelIndexInDay(int globalLevelIndex) const;
    // `level` plus the level counts of all earlier days.
    int GetGlobalLevelIndex(int dayIndex, int levelIndex) const;
    // Position of the record in the flat list; -1 when absent.
    int GetGlobalLevelIndex(const Level* level) const;
    // Position of the day in Days; -1 when absent.
    int GetDayIndexOf(const LevelDay* day) const;

    // (index + 1) modulo the level count, so after the last level comes 0 and -1 (nothing played
    // yet) gives 0; index + 1 for an empty series.
    int GetGlobalNextLevelIndex(int globalLevelIndex) const;
    int GetGlobalNextLevelIndex(const Level* level) const;

    static void Describe(eng::Fields<LevelSeries>& f) { f("Days", &LevelSeries::Days); }

private:
    mutable std::vector<std::shared_ptr<Level>> flattenedLevels;
    mutable bool flattened = false;
};

}  // namespace kurlos
