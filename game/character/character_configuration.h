#pragma once
// The customer of one level: which assembled character comes in, with her kurlo clusters and
// kurlo places. Authored inside a level record or as its own file, named by address.

#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/fields.h"
#include "framework/inventory/inventory_item.h"
#include "toolkit/assets/resourceables.h"

namespace kurlos {

class MixerCharacter;

class CharacterConfiguration : public eng::Asset {
    KURLOS_OBJECT(CharacterConfiguration, eng::Asset)

public:
    // The assembled character template, instantiated through the resource locator.
    TemplateRes<kurlos::MixerCharacter> MixerCharacter;
    std::vector<std::shared_ptr<IInventoryItem>> Kurlos;
    std::vector<std::shared_ptr<IInventoryItem>> KurlosPositions;

    bool IsValid() const {
        return MixerCharacter.IsAssigned() && (!Kurlos.empty() || !KurlosPositions.empty());
    }

    static void Describe(eng::Fields<CharacterConfiguration>& f) {
        f("MixerCharacter", &CharacterConfiguration::MixerCharacter);
        f("Kurlos", &CharacterConfiguration::Kurlos);
        f("KurlosPositions", &CharacterConfiguration::KurlosPositions);
    }
};

}  // namespace kurlos
