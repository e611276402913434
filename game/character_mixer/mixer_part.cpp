/*
 * Finds a piece's skinned mesh and root bone among its scene objects and gives access to the
 * mesh's materials. Both references are filled when the component wakes, and the accessors search
 * again while the one they need is empty. Reading and replacing materials go through Renderer(),
 * so a piece without a renderer, such as a rig, counts as having zero materials.
 */
#include "game/character_mixer/mixer_part.h"

#include <string>

#include "engine/core/log.h"
#include "game/character_mixer/mixer_error.h"

namespace kurlos {

KURLOS_REGISTER(MixerPart)

void MixerPart::InitializeData() {
    if (PartType == MixerPartType::Rig) {
        const size_t children = Owner().ChildCount();
        if (children == 0) {
            eng::Log::Error(
                "There are no children game objects in this rig mixer part. This means we have no rig. That "
                "shouldn't happen!",
                this);
            return;
        }
        if (children > 1) {
            eng::Log::Error(
                "There are more than one child game objects in this rig mixer part. This means we have more "
                "than "
                "one rig. That shouldn't happen!",
                this);
        }
        // Reached with several children too, in which case the first one wins. Only the bone is
        // set for a rig; the renderer reference is left alone.
        rootBone = Owner().Child(0);
        return;
    }
    auto meshes = Owner().GetComponentsInChildren<eng::SkinnedMeshRenderer>(true);
    if (meshes.empty()) {
        eng::Log::Error("There is no skinned mesh renderer in this mixer part. That shouldn't happen!", this);
        return;
    }
    if (meshes.size() > 1) {
        eng::Log::Error(
            "There are more than one skinned mesh renderers in this mixer part. That shouldn't happen!",
            this);
    }
    skinMeshRenderer = meshes.front();
    rootBone = meshes.front()->GetRootBone();
}

eng::SkinnedMeshRenderer* MixerPart::Renderer() {
    // The rig branch of InitializeData sets no renderer, so searching again for a rig would be
    // wasted. For other kinds a failed search is repeated, and logged again, on each call.
    if (!skinMeshRenderer && PartType != MixerPartType::Rig) InitializeData();
    return skinMeshRenderer.Get();
}

eng::SceneObject* MixerPart::RootBone() {
    if (!rootBone) InitializeData();
    return rootBone.Get();
}

std::vector<std::shared_ptr<eng::Material>> MixerPart::Materials() {
    eng::SkinnedMeshRenderer* renderer = Renderer();
    return renderer ? renderer->GetMaterials() : std::vector<std::shared_ptr<eng::Material>>{};
}

void MixerPart::SetMaterials(std::vector<std::shared_ptr<eng::Material>> materials) {
    eng::SkinnedMeshRenderer* renderer = Renderer();
    const int current = renderer ? renderer->MaterialCount() : 0;
    // With no renderer the current count is 0, so an empty list passes and changes nothing, while
    // a longer one throws.
    if (static_cast<int>(materials.size()) != current) {
        throw MixerError("Trying to change the materials on part " + Owner().Name() +
                         ", which originally has materials of length " + std::to_string(current) +
                         ", but the provided materials are of length " + std::to_string(materials.size()) +
                         ". The number of materials must match.");
    }
    if (renderer) renderer->SetMaterials(std::move(materials));
}

void MixerPart::SwapSingleMaterial(std::shared_ptr<eng::Material> material, int index) {
    if (index < 0) {
        throw MixerError("Trying to swap a single material on part " + Owner().Name() + " at index " +
                         std::to_string(index) + ". The index must be 0 or greater.");
    }
    eng::SkinnedMeshRenderer* renderer = Renderer();
    const int count = renderer ? renderer->MaterialCount() : 0;
    if (index >= count) {
        throw MixerError("Trying to swap a single material on part " + Owner().Name() + " at index " +
                         std::to_string(index) + ", but the current number of materials is " +
                         std::to_string(count) + ".");
    }
    // The list is a copy, so the swap takes effect only through SetMaterials. Its length check
    // holds because an entry is replaced and none is added: with 3 materials, indices 0 to 2 get
    // this far and the list stays at 3.
    auto materials = Materials();
    materials[static_cast<size_t>(index)] = std::move(material);
    SetMaterials(std::move(materials));
}

}  // namespace kurlos
