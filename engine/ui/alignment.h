#pragma once
// Where content sits inside a rectangle: nine positions, as layout groups and texts use them.
// Canvas space has its origin at the top-left with y down, so "Upper" is the smaller y.

#include <glm/vec2.hpp>

#include "engine/core/fields.h"

namespace eng::ui {

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// (0, 0) for UpperLeft to (1, 1) for LowerRight: the fraction of the free space before the content.
inline glm::vec2 AlignmentFactors(Alignment a) {
    const int i = static_cast<int>(a);
    return glm::vec2(static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f);
}

}  // namespace eng::ui

KURLOS_ENUM_NAMES(
    eng::ui::Alignment, {"UpperLeft", eng::ui::Alignment::UpperLeft},
    {"UpperCenter", eng::ui::Alignment::UpperCenter}, {"UpperRight", eng::ui::Alignment::UpperRight},
    {"MiddleLeft", eng::ui::Alignment::MiddleLeft}, {"MiddleCenter", eng::ui::Alignment::MiddleCenter},
    {"MiddleRight", eng::ui::Alignment::MiddleRight}, {"LowerLeft", eng::ui::Alignment::LowerLeft},
    {"LowerCenter", eng::ui::Alignment::LowerCenter}, {"LowerRight", eng::ui::Alignment::LowerRight})
