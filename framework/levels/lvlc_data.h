#pragma once
// The level controller's per-level record in the blackboard: where subjects go, whether the level
// is a special variant, and where the level sits in its day (for the day-progress screens).

#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace kurlos {

class LvlCData : public eng::Object {
    KURLOS_OBJECT(LvlCData, eng::Object)
public:
    eng::Ref<eng::SceneObject> PhaseSubjectHolder;
    // Unset for an ordinary level.
    std::optional<std::string> SpecialType;
    eng::Ref<eng::SceneObject> Transform;  // the level controller's
    int CurrentDayIndex = 0;
    int CurrentLevelInDayIndex = 0;
    int LevelCountInDay = 0;

    bool IsSpecial() const { return SpecialType.has_value(); }
};

}  // namespace kurlos
