/*
 * Swaps the materials on the customer's hair and manages how long the old ones live.
 * SetNewCharacter stores copies of her look, ChangeHairColor dresses her in copies of the targets
 * and starts a tween over the replaced set, and EndTransition moves that set to the cache. Each
 * change also starts a sequence that empties the cache a frame later. Reset is an ordinary change
 * back to the stored copies, so it blends too.
 */
#include "game/tools/hair_coloring_tool.h"

#include "engine/core/log.h"
#include "game/tools/hair_material_lerp.h"
#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(HairColoringToolSettings)
KURLOS_REGISTER(HairColoringTool)

void HairColoringToolSettings::Describe(eng::Fields<HairColoringToolSettings>& f) {
    f("hairTransitionDuration", &HairColoringToolSettings::hairTransitionDuration);
    f("chooseHairDelay", &HairColoringToolSettings::chooseHairDelay);
}

namespace {

// Null entries stay null, so the copies keep the count and slot order that ChangeHairColor
// compares and blends by.
HairColoringTool::Materials Copies(const HairColoringTool::Materials& materials) {
    HairColoringTool::Materials copies;
    copies.reserve(materials.size());
    for (const auto& material : materials) copies.push_back(material ? material->Clone() : nullptr);
    return copies;
}

// Leaves the source empty, so ending a transition twice adds nothing the second time.
void Append(HairColoringTool::Materials& to, HairColoringTool::Materials& from) {
    for (auto& material : from)
        if (material) to.push_back(std::move(material));
    from.clear();
}

}  // namespace

const HairColoringToolSettings& HairColoringTool::Timing() const {
    return SettingsOrDefault(HairColoringToolSettings::GlobalInstance());
}

MixerPart* HairColoringTool::HairPiece() const {
    return mixerCharacter ? mixerCharacter->Hair() : nullptr;
}

void HairColoringTool::SetNewCharacter(Character* target) {
    // The previous customer's stored copies are cached here and stay until a later change empties
    // the cache.
    Append(cachedMaterials, defaultMaterials);
    character = target;
    mixerCharacter = target ? target->GetMixerCharacter() : nullptr;
    MixerPart* hair = HairPiece();
    defaultMaterials = hair ? Copies(hair->Materials()) : Materials{};
}

void HairColoringTool::ChangeHairColor(const Materials& targets) {
    // Started before the checks below, so even a rejected change empties the cache.
    StartSequence(ReleaseCacheNextFrame());
    MixerPart* hair = HairPiece();
    eng::SkinnedMeshRenderer* renderer = hair ? hair->Renderer() : nullptr;
    if (!character || !renderer || renderer->MaterialCount() != static_cast<int>(targets.size())) {
        eng::Log::Error(CountMismatchError, this);
        return;
    }
    if (changeColorTween.IsActive()) {
        changeColorTween.Kill();
        EndTransition();
    }
    // Her own copies of what she wears now (the first change finds the hairstyle's shared ones).
    replaced = hair->Materials();
    // Read before SetHairMaterial replaces them; the blend keeps these as its fixed start.
    working = Copies(replaced);
    character->SetHairMaterial(Copies(targets));
    // The lambda holds its own list of the targets, so they outlive the caller's. The size checks
    // make a step do nothing once EndTransition has emptied the lists.
    auto step = [this, end = targets](const float& progress) {
        for (size_t i = 0; i < working.size() && i < replaced.size() && i < end.size(); ++i)
            if (working[i] && replaced[i] && end[i])
                HairMaterialLerp::LerpMaterial(*working[i], *replaced[i], *end[i], progress);
    };
    changeColorTween = eng::Tweens::FloatFromTo(0.0f, 1.0f, Timing().HairTransitionDuration(), step, this)
                           .SetEase(eng::Ease::Linear)
                           .OnComplete([this] { EndTransition(); });
}

void HairColoringTool::EndTransition() {
    Append(cachedMaterials, replaced);
    Append(cachedMaterials, working);
}

eng::Sequence HairColoringTool::ReleaseCacheNextFrame() {
    co_await eng::Wait::NextFrame();
    // Also drops what EndTransition added after this sequence was started.
    cachedMaterials.clear();
}

eng::Sequence HairColoringTool::ChooseHairColor() {
    ItemSelected(nullptr);
    co_await eng::Wait::Seconds(Timing().ChooseHairDelay());
    Complete();
}

void HairColoringTool::Reset() {
    ChangeHairColor(defaultMaterials);
}

}  // namespace kurlos
