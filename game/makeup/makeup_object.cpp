/*
 * Registers the makeup item asset and describes its textures and colours to the engine under their
 * field names.
 */
#include "game/makeup/makeup_object.h"

namespace kurlos {

KURLOS_REGISTER(MakeupObject)

void MakeupObject::Describe(eng::Fields<MakeupObject>& f) {
    f("Texture", &MakeupObject::Texture);
    f("Color", &MakeupObject::Color);
    f("ToolTexture", &MakeupObject::ToolTexture);
    f("ToolColor", &MakeupObject::ToolColor);
    f("ParticlesColor", &MakeupObject::ParticlesColor);
}

}  // namespace kurlos
