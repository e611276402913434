/*
 * Finds a rig's settings by comparing object names, the first match winning. The result points
 * into rigTypes, so it is valid only while that vector stays unchanged.
 */
#include "game/character_mixer/character_mixer_settings.h"

#include "game/character_mixer/mixer_error.h"
#include "game/character_mixer/mixer_part.h"

namespace kurlos {

KURLOS_REGISTER(CharacterMixerSettings)

const MixerRigSettings* CharacterMixerSettings::GetMixerRigSettingsForRig(const MixerPart* rig) const {
    if (!rig) throw MixerError("Provided rig is null.");
    if (rig->PartType != MixerPartType::Rig)
        throw MixerError("Provided rig part has a part type different than rig: " + ToString(rig->PartType) +
                         ".");
    for (const auto& settings : rigTypes)
        if (settings.rig && settings.rig->Name() == rig->Owner().Name()) return &settings;
    return nullptr;
}

}  // namespace kurlos
