#pragma once
// A piece template: what the mixer instantiates when a piece is added or swapped in. It names the
// piece's kind and the model (or JSON template) that makes its objects. An instantiated piece
// carries the template's name, which is all that ties it to its template afterwards (rig
// settings are matched by name, as assembled characters hold copies, not templates).
//
//   { "type": "MixerPartTemplate", "PartType": "Hair", "Model": "models/character/hair_bob.glb" }

#include <string>

#include "engine/assets/asset.h"
#include "engine/core/scene.h"
#include "game/character_mixer/mixer_part_type.h"

namespace kurlos {

class MixerPartTemplate : public eng::Asset {
    KURLOS_OBJECT(MixerPartTemplate, eng::Asset)

public:
    MixerPartType PartType = MixerPartType::Hair;
    std::string Model;

    // Builds the piece as an inactive root of `scene`: an object named after this template with
    // a MixerPart of PartType, the model's objects below it. Inactive, so that nothing of it
    // starts before the mixer has bound it to a skeleton; null (logged) when the model fails.
    eng::SceneObject* Instantiate(eng::Scene& scene) const;

    static void Describe(eng::Fields<MixerPartTemplate>& f) {
        f("PartType", &MixerPartTemplate::PartType);
        f("Model", &MixerPartTemplate::Model);
    }
};

}  // namespace kurlos
