#pragma once
// The data behind an accessory item (head accessories and all jewellery): the piece that goes on
// the customer and any extra objects hung from her upper spine.

#include <memory>
#include <string>
#include <vector>

#include "game/character_mixer/mixer_part_template.h"
#include "toolkit/assets/resourceables.h"

namespace kurlos {

class HeadAccessoriesObject : public SingleAddressResourceableAsset {
    KURLOS_OBJECT(HeadAccessoriesObject, SingleAddressResourceableAsset)

public:
    std::shared_ptr<MixerPartTemplate> Model;         // its kind decides which piece it replaces
    std::vector<std::string> HeadAccessoriesObjects;  // scene-object template addresses

    static void Describe(eng::Fields<HeadAccessoriesObject>& f) {
        f("Model", &HeadAccessoriesObject::Model);
        f("HeadAccessoriesObjects", &HeadAccessoriesObject::HeadAccessoriesObjects);
    }
};

}  // namespace kurlos
