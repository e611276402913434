#pragma once
// The customer of one level: the assembled character template and her kurlo items. Authored
// inside each level record (or as its own file, by address).

#include <string>

#include "engine/assets/asset.h"
#include "engine/core/fields.h"

namespace kurlos {

class CharacterConfiguration : public eng::Asset {
    KURLOS_OBJECT(CharacterConfiguration, eng::Asset)
public:
    // Address of the customer's assembled character template.
    std::string MixerCharacter;

    bool IsValid() const { return !MixerCharacter.empty(); }

    static void Describe(eng::Fields<CharacterConfiguration>& f) {
        f("MixerCharacter", &CharacterConfiguration::MixerCharacter);
    }
};

}  // namespace kurlos
