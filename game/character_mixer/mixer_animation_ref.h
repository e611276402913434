#pragma once
// One animation of a rig, named by the animator trigger that starts it.

#include <memory>
#include <string>

#include "engine/core/fields.h"
#include "game/character_mixer/mixer_part_template.h"

namespace kurlos {

struct MixerAnimationRef {
    std::shared_ptr<MixerPartTemplate> rig;  // whose animator knows the trigger; for authors only
    std::string animation;

    const std::string& Animation() const { return animation; }
    bool IsAssigned() const { return !animation.empty(); }

    static void Describe(eng::Fields<MixerAnimationRef>& f) {
        f("rig", &MixerAnimationRef::rig);
        f("animation", &MixerAnimationRef::animation);
    }
};

}  // namespace kurlos
