#pragma once
// Every rig the game knows (content/settings/CharacterMixerSettings.json).

#include <string>
#include <vector>

#include "game/character_mixer/mixer_rig_settings.h"
#include "toolkit/core/settings_asset.h"

namespace kurlos {

class MixerPart;

class CharacterMixerSettings : public SettingsAsset<CharacterMixerSettings> {
    KURLOS_OBJECT(CharacterMixerSettings, eng::Asset)

public:
    std::string saveDestionationFolder;  // where the authoring step writes assembled templates
    std::vector<MixerRigSettings> rigTypes;

    const std::string& SaveDestinationFolder() const { return saveDestionationFolder; }

    // The settings of the rig an (instantiated) rig piece was made from, matched by name; null
    // when none. Throws MixerError for a missing piece or one that is not a rig.
    const MixerRigSettings* GetMixerRigSettingsForRig(const MixerPart* rig) const;

    static void Describe(eng::Fields<CharacterMixerSettings>& f) {
        f("saveDestionationFolder", &CharacterMixerSettings::saveDestionationFolder);
        f("rigTypes", &CharacterMixerSettings::rigTypes);
    }
};

}  // namespace kurlos
