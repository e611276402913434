/*
 * Shows progress through a level as a row of indicators for the phases that ask for one and will
 * not be skipped. Setup rebuilds the row and maps each phase to its indicator. SetCurrent and
 * SetCompleted look the phase up in that map, so Setup has to run first for each level.
 */
#include "framework/levels/level_phase_progress.h"

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/ui/ui_image.h"
#include "framework/levels/level_phase.h"

namespace kurlos {

KURLOS_REGISTER(LevelPhaseIndicator)
KURLOS_REGISTER(LevelPhaseProgress)

void LevelPhaseIndicator::Awake() {
    if (eng::SceneObject* image = CurrentPhaseIndicatorImage.Get()) image->SetActive(false);
}

void LevelPhaseIndicator::SetCurrent() {
    if (eng::SceneObject* image = CurrentPhaseIndicatorImage.Get()) image->SetActive(true);
}

// Nothing here undoes completion; the next Setup starts over with new instances.
void LevelPhaseIndicator::SetCompleted() {
    completed = true;
    BackgroundSprite = CompletedPhaseSprite;
    if (eng::SceneObject* background = IndicatorBackgroundImage.Get())
        if (auto* image = background->GetComponent<eng::ui::UIImage>()) image->Sprite = CompletedPhaseSprite;
    if (eng::SceneObject* image = CurrentPhaseIndicatorImage.Get()) image->SetActive(false);
}

bool LevelPhaseIndicator::IsShownAsCurrent() const {
    eng::SceneObject* image = CurrentPhaseIndicatorImage.Get();
    return image && image->ActiveSelf();
}

void LevelPhaseProgress::Setup(const std::vector<LevelPhase*>& levelPhases, bool isRestart) {
    // Cleared before the holder check, so with no holder later lookups find nothing instead of the
    // previous level's entries.
    indicators.clear();
    eng::SceneObject* holder = IndicatorsHolder.Get();
    if (!holder) return;
    for (const auto& child : holder->Children()) child->Destroy();
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    for (LevelPhase* phase : levelPhases) {
        if (!phase || !phase->ShowIndicator) continue;
        // Injected first because ShouldSkipPhase may depend on blackboard values.
        phase->InjectFromBB();
        // If one of three indicator phases has SkipWhenRestart, a first run shows three indicators
        // and a restart two.
        if ((isRestart && phase->SkipWhenRestart) || phase->ShouldSkipPhase()) continue;
        const std::string& address =
            (phase->HasCustomIndicator && !phase->CustomPhaseIndicatorTemplate.empty())
                ? phase->CustomPhaseIndicatorTemplate
                : LevelPhaseIndicatorTemplate;
        // With no database the instance is null and takes the same error path as a template
        // without the component.
        eng::SceneObject* instance = db ? db->Instantiate(address, *holder->GetScene(), holder) : nullptr;
        LevelPhaseIndicator* indicator = instance ? instance->GetComponent<LevelPhaseIndicator>() : nullptr;
        if (!indicator) {
            eng::Log::Error("The phase indicator template '" + address + "' has no LevelPhaseIndicator.",
                            this);
            if (instance) instance->Destroy();
            continue;
        }
        indicators[phase] = indicator;
    }
    // Stays hidden until a phase that has an indicator becomes current or completed.
    holder->SetActive(false);
}

LevelPhaseIndicator* LevelPhaseProgress::IndicatorOf(const LevelPhase& phase) const {
    auto it = indicators.find(&phase);
    return it == indicators.end() ? nullptr : it->second.Get();
}

LevelPhaseIndicator* LevelPhaseProgress::ShowHolderFor(const LevelPhase& phase) {
    LevelPhaseIndicator* indicator = IndicatorOf(phase);
    // A phase without an indicator hides the whole row, not just its own place in it.
    if (eng::SceneObject* holder = IndicatorsHolder.Get()) holder->SetActive(indicator != nullptr);
    return indicator;
}

void LevelPhaseProgress::SetCurrent(const LevelPhase& phase) {
    if (LevelPhaseIndicator* indicator = ShowHolderFor(phase)) indicator->SetCurrent();
}

void LevelPhaseProgress::SetCompleted(const LevelPhase& phase) {
    if (LevelPhaseIndicator* indicator = ShowHolderFor(phase)) indicator->SetCompleted();
}

}  // namespace kurlos
