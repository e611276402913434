/*
 * Builds a piece from the template's model under a temporary inactive root, marks it with its kind
 * and source, then releases it as an inactive root of the scene.
 */
#include "game/character_mixer/mixer_part_template.h"

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/character_mixer/mixer_part.h"

namespace kurlos {

KURLOS_REGISTER(MixerPartTemplate)

eng::SceneObject* MixerPartTemplate::Instantiate(eng::Scene& scene) const {
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    if (!db) {
        eng::Log::Error("Cannot instantiate the part " + Name() + " without an asset database.");
        return nullptr;
    }
    // Built under an inactive holder so that the MixerPart has its kind before it first runs.
    eng::SceneObject& staging = scene.CreateRoot("[MixerStaging]");
    staging.SetActive(false);
    eng::SceneObject* built = db->Instantiate(Model, scene, &staging);
    if (!built) {
        eng::Log::Error("The part " + Name() + " could not be built from '" + Model + "'.");
        scene.GetWorld().DestroyImmediate(staging);
        return nullptr;
    }
    built->SetName(Name());
    MixerPart* part = built->GetComponent<MixerPart>();
    // A model that already carries a MixerPart keeps that one; its kind and source are overwritten
    // below.
    if (!part) part = &built->AddComponent<MixerPart>();
    part->PartType = PartType;
    part->SourceModel = Model;
    // Must come before the piece leaves the inactive holder, or it would be active at the scene's
    // root and could start.
    built->SetActive(false);
    built->SetParent(nullptr, true);
    // Only after the piece has been moved out, since it would otherwise still be a child of the
    // destroyed holder.
    scene.GetWorld().DestroyImmediate(staging);
    return built;
}

}  // namespace kurlos
