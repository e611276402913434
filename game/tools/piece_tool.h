#pragma once
// The base of the item tools that put a chosen item on the customer (hairstyle, accessories, hair
// colour). It knows the customer and the kind of piece it works on, keeps an inactive copy of her
// piece of that kind as it was when the tool got her (to bring her first look back), and answers
// every choice with feedback: sparkles over the piece just put on, a sound, a haptic tap and a
// short reaction of hers.
//
// Giving the tool a target again (the jewellery phase does it on every tab) first discards the copy
// and the particles of the earlier target, so exactly one copy and one set of particles exist per
// target and nothing is left under the customer when the phase ends.
//
//   class HairstyleTool : public PhaseSpecificTool<HairstyleToolSettings> { ... };

#include <memory>
#include <string>

#include "engine/core/events.h"
#include "framework/inventory/inventory_item.h"
#include "game/character/character.h"
#include "game/character_mixer/mixer_part_type.h"
#include "toolkit/blackboard/stored.h"
#include "toolkit/core/settings_asset.h"
#include "toolkit/ui/ui_feedback.h"

namespace eng {
class SkinnedMeshRenderer;
}

namespace kurlos {

// What every item tool's settings hold.
class PhaseSpecificToolSettingsBase : public eng::Asset {
    KURLOS_OBJECT(PhaseSpecificToolSettingsBase, eng::Asset)

public:
    std::string particles;  // template address of the feedback particles
    HapticType haptics = HapticType::LightImpact;
    eng::Json sound;  // an authored sound record; empty plays nothing

    const std::string& ToolParticles() const { return particles; }
    HapticType ToolHaptics() const { return haptics; }
    const eng::Json& ToolSound() const { return sound; }

    static void Describe(eng::Fields<PhaseSpecificToolSettingsBase>& f);
};

// One settings asset per tool type, found by T's short name like every settings asset.
template <class T>
class PhaseSpecificToolSettings : public PhaseSpecificToolSettingsBase {
public:
    static T* GlobalInstance() { return SettingsAsset<T>::GlobalInstance(); }
};

class PhaseSpecificToolBase : public StoredBehaviour {
    KURLOS_COMPONENT(PhaseSpecificToolBase, StoredBehaviour)

public:
    // Raised by Complete; the phase completes itself on it.
    eng::VoidEvent OnComplete;

    void SetToolTarget(Character* target, MixerPartType kind);
    // Feedback for a chosen item; a concrete tool puts the item on first, then calls this.
    virtual void ItemSelected(const IInventoryItem* item);
    // The sparkles go back to a sphere; a concrete tool takes the item off too.
    virtual void ItemRemoved(const IInventoryItem* item);
    // Ends the reaction, drops the particles and raises OnComplete.
    void Complete();
    // Drops the copy of her first piece; the kind goes back to Hair (only when there was a copy).
    void DestroyTempMixerPart();

    Character* ToolTarget() const { return toolTarget.Get(); }
    MixerPartType PartType() const { return mixerPartType; }
    // Her piece of the tool's kind as it was when the tool got her; inactive; null if she had none.
    MixerPart* DefaultMixerPart() const { return defaultMixerPart.Get(); }
    eng::SceneObject* ToolParticleSystem() const { return toolParticleSystem.Get(); }
    const PhaseSpecificToolSettingsBase* ToolSettings() const { return settings; }

protected:
    // The tool type's settings instance (null when not authored).
    virtual const PhaseSpecificToolSettingsBase* LoadSettings() const = 0;

    void SetParticlesMesh(eng::SkinnedMeshRenderer* mesh);
    void PlayParticles();
    // The feedback particles give way to these (the revenge ones); the old ones are destroyed.
    void UseParticles(eng::SceneObject* particles);
    // Destroys the feedback particles when there are any.
    void DestroyParticles();

private:
    void AddParticles();
    void CopyDefaultPart();
    void DiscardTargetObjects();

    eng::Ref<Character> toolTarget;
    const PhaseSpecificToolSettingsBase* settings = nullptr;
    eng::Ref<MixerPart> defaultMixerPart;
    MixerPartType mixerPartType = MixerPartType::Hair;
    eng::Ref<eng::SceneObject> toolParticleSystem;
};

template <class TSettings>
class PhaseSpecificTool : public PhaseSpecificToolBase {
public:
    const TSettings* Settings() const { return static_cast<const TSettings*>(ToolSettings()); }

protected:
    const PhaseSpecificToolSettingsBase* LoadSettings() const override { return TSettings::GlobalInstance(); }
};

}  // namespace kurlos
