#pragma once
// The kinds of piece a customer is assembled from. The numbers are stored in content, so they
// never change.

#include <cstdint>
#include <string>

#include "engine/core/fields.h"

namespace kurlos {

enum class MixerPartType : std::int32_t {
    Hair = 0,
    Head = 1,
    Body = 2,
    Rig = 3,
    ClothesTop = 4,
    ClothesBottom = 5,
    ClothesBoth = 6,
    Shoes = 7,
    AccNecklace = 8,
    AccHat = 9,
    AccEarings = 10,
    AccHands = 11,
    AccHead = 12,
    AccGlasses = 13,
    Beard = 14,
};

// The value's name as content writes it ("AccHat"); the number for a value outside the table.
std::string ToString(MixerPartType type);

}  // namespace kurlos

KURLOS_ENUM_NAMES(kurlos::MixerPartType, {"Hair", kurlos::MixerPartType::Hair},
                  {"Head", kurlos::MixerPartType::Head}, {"Body", kurlos::MixerPartType::Body},
                  {"Rig", kurlos::MixerPartType::Rig}, {"ClothesTop", kurlos::MixerPartType::ClothesTop},
                  {"ClothesBottom", kurlos::MixerPartType::ClothesBottom},
                  {"ClothesBoth", kurlos::MixerPartType::ClothesBoth},
                  {"Shoes", kurlos::MixerPartType::Shoes},
                  {"AccNecklace", kurlos::MixerPartType::AccNecklace},
                  {"AccHat", kurlos::MixerPartType::AccHat},
                  {"AccEarings", kurlos::MixerPartType::AccEarings},
                  {"AccHands", kurlos::MixerPartType::AccHands}, {"AccHead", kurlos::MixerPartType::AccHead},
                  {"AccGlasses", kurlos::MixerPartType::AccGlasses}, {"Beard", kurlos::MixerPartType::Beard})
