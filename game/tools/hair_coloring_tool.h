#pragma once
// The hair colouring tool: recolours the customer's hair piece (and with its main material her
// kurlos) and, on the choice, gives the accessories tool's feedback before completing.
//
// The hair always shows the new colour from the first frame of a change; a short transition then
// blends working copies of the replaced materials towards the new ones. Every material the tool puts
// on her or blends is her own per-instance copy: the colours' authored materials are only ever read,
// so nothing gameplay does can change or release them. Materials taken off her wait in a cache and
// are let go one frame after the next change begins, when no frame can still be drawing with them.

#include <memory>
#include <vector>

#include "engine/core/tween.h"
#include "engine/render/material.h"
#include "game/tools/accessories_tool_settings.h"

namespace kurlos {

class HairColoringToolSettings : public SettingsAsset<HairColoringToolSettings> {
    KURLOS_OBJECT(HairColoringToolSettings, eng::Asset)

public:
    float hairTransitionDuration = 0.2f;
    float chooseHairDelay = 0.6f;

    float HairTransitionDuration() const { return hairTransitionDuration; }
    float ChooseHairDelay() const { return chooseHairDelay; }

    static void Describe(eng::Fields<HairColoringToolSettings>& f);
};

class HairColoringTool : public PhaseSpecificTool<AccessoriesToolSettings> {
    KURLOS_COMPONENT(HairColoringTool, PhaseSpecificToolBase)

public:
    using Materials = std::vector<std::shared_ptr<eng::Material>>;

    static constexpr const char* CountMismatchError =
        "Can't change the hair color if the number of the target materials doesn't correspond with the "
        "number of current ones.";

    // Remembers her hair as it is now (copies), so Reset can bring it back.
    void SetNewCharacter(Character* target);
    // Puts copies of `targets` on her hair at once and blends the replaced look towards them.
    void ChangeHairColor(const Materials& targets);
    // The choice's feedback, a pause, then Complete.
    eng::Sequence ChooseHairColor();
    // Her hair as it was when the phase began.
    void Reset();

    const Materials& DefaultMaterials() const { return defaultMaterials; }
    const Materials& CachedMaterials() const { return cachedMaterials; }
    bool IsChangingColor() const { return changeColorTween.IsActive(); }

private:
    const HairColoringToolSettings& Timing() const;
    MixerPart* HairPiece() const;
    eng::Sequence ReleaseCacheNextFrame();
    // What the transition replaced and its working copies go to the cache.
    void EndTransition();

    eng::Ref<Character> character;
    eng::Ref<MixerCharacter> mixerCharacter;
    Materials defaultMaterials;
    eng::TweenHandle changeColorTween;
    Materials cachedMaterials;
    // The running transition: what it replaced and the working copies it blends from them.
    Materials replaced;
    Materials working;
};

}  // namespace kurlos
