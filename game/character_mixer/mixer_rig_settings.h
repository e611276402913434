#pragma once
// What belongs to one rig: its template, the piece templates made for it, its clips and the state
// machine its characters run.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/fields.h"
#include "game/character_mixer/mixer_part_template.h"

namespace kurlos {

struct MixerRigSettings {
    std::shared_ptr<MixerPartTemplate> rig;
    std::vector<std::shared_ptr<MixerPartTemplate>> partsForRig;
    std::vector<std::string> animations;  // clip names of the rig's model; an authoring record
    std::shared_ptr<eng::AnimatorController> runtimeAnimatorController;

    const std::shared_ptr<MixerPartTemplate>& Rig() const { return rig; }
    // A copy, so that callers cannot change the authored list.
    std::vector<std::shared_ptr<MixerPartTemplate>> PartsForRig() const { return partsForRig; }
    const std::shared_ptr<eng::AnimatorController>& RuntimeAnimatorController() const {
        return runtimeAnimatorController;
    }

    static void Describe(eng::Fields<MixerRigSettings>& f) {
        f("rig", &MixerRigSettings::rig);
        f("partsForRig", &MixerRigSettings::partsForRig);
        f("animations", &MixerRigSettings::animations);
        f("runtimeAnimatorController", &MixerRigSettings::runtimeAnimatorController);
    }
};

}  // namespace kurlos
