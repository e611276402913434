#pragma once
// The data behind a hairstyle item: the hair piece that replaces hers, and the extras that belong
// to the style (the revenge styles bring accessory pieces and objects hung from her head).

#include <memory>
#include <string>
#include <vector>

#include "game/character_mixer/mixer_part_template.h"
#include "toolkit/assets/resourceables.h"

namespace kurlos {

class HairstyleObject : public SingleAddressResourceableAsset {
    KURLOS_OBJECT(HairstyleObject, SingleAddressResourceableAsset)

public:
    std::shared_ptr<MixerPartTemplate> Model;  // a Hair piece
    std::vector<std::shared_ptr<MixerPartTemplate>> HairAccessories;
    std::vector<std::string> HairObjects;  // scene-object template addresses, hung from the head

    static void Describe(eng::Fields<HairstyleObject>& f) {
        f("Model", &HairstyleObject::Model);
        f("HairAccessories", &HairstyleObject::HairAccessories);
        f("HairObjects", &HairstyleObject::HairObjects);
    }
};

}  // namespace kurlos
