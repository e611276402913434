#pragma once
// The customer holder: the one scene component that stands for the customer of the current
// level, reached by every phase through the blackboard.
//
// For now it only remembers how the level controller dressed her; building the customer from
// the configuration (mixer, bones, collider, kurlo clusters) and her animations come with the
// character work.

#include <memory>

#include "game/character/character_configuration.h"
#include "toolkit/blackboard/stored.h"

namespace kurlos {

class Character : public StoredBehaviour {
    KURLOS_COMPONENT(Character, StoredBehaviour)
public:
    void SetCharacter(const CharacterConfiguration* configuration, bool revenge, bool straightening);

    const CharacterConfiguration* Configuration() const { return configuration; }
    bool IsRevenge() const { return revenge; }
    bool IsStraightening() const { return straightening; }

private:
    const CharacterConfiguration* configuration = nullptr;
    bool revenge = false;
    bool straightening = false;
};

}  // namespace kurlos
