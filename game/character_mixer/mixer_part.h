#pragma once
// One piece of an assembled character, on the piece's root object: its kind, its one skinned mesh
// and the bone the mesh hangs from (for the rig piece, the skeleton's root).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/character_mixer/mixer_part_type.h"

namespace kurlos {

class MixerPart : public eng::Component {
    KURLOS_COMPONENT(MixerPart, eng::Component)

public:
    MixerPartType PartType = MixerPartType::Hair;
    // The model the piece was built from, so that a copy of it can be built again.
    std::string SourceModel;

    // Filled on creation and again on demand whenever empty.
    eng::SkinnedMeshRenderer* Renderer();
    eng::SceneObject* RootBone();

    // The piece's own (per-instance) materials, one per sub-mesh.
    std::vector<std::shared_ptr<eng::Material>> Materials();
    // Replaces the list; throws MixerError unless it is as long as the current one.
    void SetMaterials(std::vector<std::shared_ptr<eng::Material>> materials);
    // Replaces one entry; throws MixerError for an index outside the list.
    void SwapSingleMaterial(std::shared_ptr<eng::Material> material, int index);

    // Finds the skinned mesh and root bone; logs (on this piece) when the piece is not built as
    // its kind requires, and keeps the first match.
    void InitializeData();

    static void Describe(eng::Fields<MixerPart>& f) { f("PartType", &MixerPart::PartType); }

protected:
    void Awake() override { InitializeData(); }

private:
    eng::Ref<eng::SkinnedMeshRenderer> skinMeshRenderer;
    eng::Ref<eng::SceneObject> rootBone;
};

}  // namespace kurlos
