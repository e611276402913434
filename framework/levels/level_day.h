#pragma once
// One day of the series: an ordered list of levels. An engine object so the current day can be
// published in the blackboard.

#include <memory>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "framework/levels/level.h"

namespace kurlos {

class LevelDay : public eng::Object {
    KURLOS_OBJECT(LevelDay, eng::Object)
public:
    // Not counted in the day number the player sees.
    bool DontShowDayUI = false;
    std::vector<std::shared_ptr<Level>> Levels;

    // False for an empty day.
    bool IsLevelFirst(const Level* level) const;
    bool IsLevelLast(const Level* level) const;

    static void Describe(eng::Fields<LevelDay>& f) {
        f("DontShowDayUI", &LevelDay::DontShowDayUI);
        f("Levels", &LevelDay::Levels);
    }
};

}  // namespace kurlos
