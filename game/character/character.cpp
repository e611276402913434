#include "game/character/character.h"

namespace kurlos {

KURLOS_REGISTER(CharacterConfiguration)
KURLOS_REGISTER(Character)

void Character::SetCharacter(const CharacterConfiguration* config, bool isRevenge, bool isStraightening) {
    configuration = config;
    revenge = isRevenge;
    straightening = isStraightening;
}

}  // namespace kurlos
