#pragma once
// The look behind a makeup item (a lipstick, an eyeshadow, a sticker): what it paints onto the face
// (texture in face-texture space times colour) and how the applicator looks while it is chosen.

#include <glm/glm.hpp>
#include <memory>

#include "engine/render/texture.h"
#include "toolkit/assets/resourceables.h"

namespace kurlos {

class MakeupObject : public SingleAddressResourceableAsset {
    KURLOS_OBJECT(MakeupObject, SingleAddressResourceableAsset)

public:
    std::shared_ptr<eng::Texture> Texture;  // also where the paint may land: its alpha
    glm::vec4 Color{1.0f};
    std::shared_ptr<eng::Texture> ToolTexture;
    glm::vec4 ToolColor{1.0f};
    glm::vec4 ParticlesColor{1.0f};

    static void Describe(eng::Fields<MakeupObject>& f);
};

// Which layer of the face a stroke goes into.
enum class MakeupLayerType { LIPSTICK = 0, EYESHADOW = 1, STICKER = 2 };

}  // namespace kurlos

KURLOS_ENUM_NAMES(kurlos::MakeupLayerType, {"LIPSTICK", kurlos::MakeupLayerType::LIPSTICK},
                  {"EYESHADOW", kurlos::MakeupLayerType::EYESHADOW},
                  {"STICKER", kurlos::MakeupLayerType::STICKER})
