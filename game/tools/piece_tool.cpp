/*
 * Carries out the shared part of an item tool: preparing for a customer, answering choices with
 * feedback, and clearing up. SetToolTarget must come first, since it fixes the customer and kind
 * that the later calls read, loads the settings and makes the particles. Each choice then aims the
 * particles at the newest piece and plays them with sound and haptics. Complete ends the feedback
 * but leaves the copied piece, which goes with DestroyTempMixerPart or the next SetToolTarget.
 */
#include "game/tools/piece_tool.h"

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/character_mixer/mixer_part_template.h"

namespace kurlos {

KURLOS_REGISTER(PhaseSpecificToolSettingsBase)
KURLOS_REGISTER(PhaseSpecificToolBase)

void PhaseSpecificToolSettingsBase::Describe(eng::Fields<PhaseSpecificToolSettingsBase>& f) {
    f("particles", &PhaseSpecificToolSettingsBase::particles);
    f("haptics", &PhaseSpecificToolSettingsBase::haptics);
    f("sound", &PhaseSpecificToolSettingsBase::sound);
}

namespace {
// The piece of that kind she put on last: the one a choice has just added.
MixerPart* NewestPart(Character* character, MixerPartType kind) {
    MixerCharacter* mixer = character ? character->GetMixerCharacter() : nullptr;
    if (!mixer) return nullptr;
    auto parts = mixer->GetParts(kind);
    return parts.empty() ? nullptr : parts.back();
}
}  // namespace

// The order matters: the earlier target's objects go while the fields still name them, the copy
// needs the new target and kind, and AddParticles reads the template address from the settings
// loaded just before it.
void PhaseSpecificToolBase::SetToolTarget(Character* target, MixerPartType kind) {
    DiscardTargetObjects();
    toolTarget = target;
    mixerPartType = kind;
    CopyDefaultPart();
    settings = LoadSettings();
    AddParticles();
}

void PhaseSpecificToolBase::DiscardTargetObjects() {
    if (defaultMixerPart) defaultMixerPart->Owner().Destroy();
    defaultMixerPart = nullptr;
    if (toolParticleSystem) toolParticleSystem->Destroy();
    toolParticleSystem = nullptr;
}

void PhaseSpecificToolBase::CopyDefaultPart() {
    MixerCharacter* mixer = toolTarget ? toolTarget->GetMixerCharacter() : nullptr;
    if (!mixer) return;
    auto parts = mixer->GetParts(mixerPartType);
    if (parts.empty()) return;
    // The first piece is the one she came with, whereas feedback looks at the last, the one just
    // added.
    MixerPart* original = parts.front();
    // Built again from the model it came from, wearing copies of her current materials.
    MixerPartTemplate source;
    source.SetName(original->Owner().Name());
    source.PartType = original->PartType;
    source.Model = original->SourceModel;
    eng::SceneObject* copy = source.Instantiate(*toolTarget->Owner().GetScene());
    if (!copy) return;
    copy->SetParent(&toolTarget->Owner(), false);
    copy->SetActive(false);
    auto* part = copy->GetComponent<MixerPart>();
    eng::SkinnedMeshRenderer* renderer = part->Renderer();
    if (renderer) {
        std::vector<std::shared_ptr<eng::Material>> materials;
        // Clones keep later changes to her own materials from reaching the copy. An empty slot
        // stays in the list as null, so the materials after it keep their places.
        for (const auto& material : original->Materials())
            materials.push_back(material ? material->Clone() : nullptr);
        // The list is applied only when it fills the renderer's slots exactly. Three clones for a
        // renderer with two slots are dropped, and the copy keeps the materials it was
        // instantiated with.
        if (static_cast<int>(materials.size()) == renderer->MaterialCount())
            renderer->SetMaterials(materials);
    }
    defaultMixerPart = part;
}

void PhaseSpecificToolBase::AddParticles() {
    if (!toolTarget || !settings || settings->ToolParticles().empty()) return;
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    if (!db) return;
    toolParticleSystem =
        db->Instantiate(settings->ToolParticles(), *toolTarget->Owner().GetScene(), &toolTarget->Owner());
}

void PhaseSpecificToolBase::SetParticlesMesh(eng::SkinnedMeshRenderer* mesh) {
    if (!toolParticleSystem) {
        eng::Log::Warning("The particles you are trying to set mesh on are null", this);
        return;
    }
    for (eng::ParticleSystem* system :
         toolParticleSystem->GetComponentsInChildren<eng::ParticleSystem>(true)) {
        // Without a mesh the particles come from a sphere, so a null mesh is a valid argument
        // here.
        system->Shape = mesh ? eng::EmissionShape::SkinnedMesh : eng::EmissionShape::Sphere;
        system->ShapeMesh = mesh;
    }
}

void PhaseSpecificToolBase::PlayParticles() {
    if (!toolParticleSystem) {
        eng::Log::Warning("The particles you are trying to play are null", this);
        return;
    }
    for (eng::ParticleSystem* system : toolParticleSystem->GetComponentsInChildren<eng::ParticleSystem>(true))
        system->Play();
}

void PhaseSpecificToolBase::UseParticles(eng::SceneObject* particles) {
    // Handing over the particles already in use must do nothing, or the call below would destroy
    // the very object being adopted.
    if (toolParticleSystem.Get() == particles) return;
    DestroyParticles();
    toolParticleSystem = particles;
}

void PhaseSpecificToolBase::DestroyParticles() {
    if (toolParticleSystem) toolParticleSystem->Destroy();
    toolParticleSystem = nullptr;
}

void PhaseSpecificToolBase::ItemSelected(const IInventoryItem*) {
    MixerPart* piece = NewestPart(toolTarget.Get(), mixerPartType);
    SetParticlesMesh(piece ? piece->Renderer() : nullptr);
    PlayParticles();
    if (toolTarget) toolTarget->StartRandomIdleAnimation();
    if (settings) {
        UiFeedback::PlaySound(settings->ToolSound());
        UiFeedback::PlayHaptic(settings->ToolHaptics());
    }
}

void PhaseSpecificToolBase::ItemRemoved(const IInventoryItem*) {
    SetParticlesMesh(nullptr);
}

void PhaseSpecificToolBase::Complete() {
    if (toolTarget) toolTarget->StopRandomIdleAnimation();
    // The particles go before the event is raised, so listeners already find the tool without
    // them.
    DestroyParticles();
    OnComplete.Invoke();
}

void PhaseSpecificToolBase::DestroyTempMixerPart() {
    if (!defaultMixerPart) return;
    defaultMixerPart->Owner().Destroy();
    defaultMixerPart = nullptr;
    mixerPartType = MixerPartType::Hair;
}

}  // namespace kurlos
