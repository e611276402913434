#pragma once
// The phase progress strip: one indicator per level phase that shows one (and would not be
// skipped now), the current one highlighted and finished ones marked. An indicator is a template:
// its background image takes the completed sprite when its phase is done, and its current-phase
// image (a child object) is shown while its phase runs.

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace kurlos {

class LevelPhase;

class LevelPhaseIndicator : public eng::Component {
    KURLOS_COMPONENT(LevelPhaseIndicator, eng::Component)
public:
    eng::Ref<eng::SceneObject> IndicatorBackgroundImage;
    eng::Ref<eng::SceneObject> CurrentPhaseIndicatorImage;
    std::string CompletedPhaseSprite;
    // The sprite the background shows now; empty until the phase is completed.
    std::string BackgroundSprite;

    void SetCurrent();
    void SetCompleted();
    bool IsShownAsCurrent() const;
    bool IsShownAsCompleted() const { return completed; }

    static void Describe(eng::Fields<LevelPhaseIndicator>& f) {
        f("IndicatorBackgroundImage", &LevelPhaseIndicator::IndicatorBackgroundImage);
        f("CurrentPhaseIndicatorImage", &LevelPhaseIndicator::CurrentPhaseIndicatorImage);
        f("CompletedPhaseSprite", &LevelPhaseIndicator::CompletedPhaseSprite);
        f("BackgroundSprite", &LevelPhaseIndicator::BackgroundSprite);
    }

protected:
    void Awake() override;

private:
    bool completed = false;
};

class LevelPhaseProgress : public eng::Component {
    KURLOS_COMPONENT(LevelPhaseProgress, eng::Component)
public:
    eng::Ref<eng::SceneObject> IndicatorsHolder;
    std::string LevelPhaseIndicatorTemplate;  // template address

    // Rebuilds the indicators for the level's phases; the holder stays hidden until a phase
    // with an indicator becomes current.
    void Setup(const std::vector<LevelPhase*>& levelPhases, bool isRestart);
    void SetCurrent(const LevelPhase& phase);
    void SetCompleted(const LevelPhase& phase);

    // Null when the phase has none.
    LevelPhaseIndicator* IndicatorOf(const LevelPhase& phase) const;
    size_t IndicatorCount() const { return indicators.size(); }

    static void Describe(eng::Fields<LevelPhaseProgress>& f) {
        f("IndicatorsHolder", &LevelPhaseProgress::IndicatorsHolder);
        f("LevelPhaseIndicatorTemplate", &LevelPhaseProgress::LevelPhaseIndicatorTemplate);
    }

private:
    // Shows the holder when the phase has an indicator, hides it otherwise.
    LevelPhaseIndicator* ShowHolderFor(const LevelPhase& phase);

    std::map<const LevelPhase*, eng::Ref<LevelPhaseIndicator>> indicators;
};

}  // namespace kurlos
