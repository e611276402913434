#pragma once
// The data behind one hair-colour item: the hair piece's two materials in that colour (the main one,
// which her kurlos take too, and the second one of the hair's highlights) and the colour its
// swatch shows.

#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/material.h"
#include "toolkit/assets/resourceables.h"

namespace kurlos {

class HairColorObject : public SingleAddressResourceableAsset {
    KURLOS_OBJECT(HairColorObject, SingleAddressResourceableAsset)

public:
    std::shared_ptr<eng::Material> Material;
    std::shared_ptr<eng::Material> TransitionMaterial;
    glm::vec4 IconColor{1.0f};

    static void Describe(eng::Fields<HairColorObject>& f) {
        f("Material", &HairColorObject::Material);
        f("TransitionMaterial", &HairColorObject::TransitionMaterial);
        f("IconColor", &HairColorObject::IconColor);
    }
};

}  // namespace kurlos
