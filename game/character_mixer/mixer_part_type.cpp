/*
 * Looks a piece kind up in the enum's name table; an unlisted 99 becomes "99".
 */
#include "game/character_mixer/mixer_part_type.h"

namespace kurlos {

std::string ToString(MixerPartType type) {
    for (auto& [name, value] : eng::EnumNames<MixerPartType>::Table())
        if (value == type) return name;
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace kurlos
