#pragma once
// What one level decides as it goes, published fresh in the blackboard at every level setup:
// for now the rewarded-video choice between the makeup and the jewellery phase.

#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace kurlos {

enum class RVChoice { Makeup = 0, Jewellery = 1, Skip = 2 };

class LevelRuntimeData : public eng::Object {
    KURLOS_OBJECT(LevelRuntimeData, eng::Object)
public:
    RVChoice ChoicePhase = RVChoice::Skip;
};

}  // namespace kurlos

KURLOS_ENUM_NAMES(kurlos::RVChoice, {"Makeup", kurlos::RVChoice::Makeup},
                  {"Jewellery", kurlos::RVChoice::Jewellery}, {"Skip", kurlos::RVChoice::Skip})
