#pragma once
// The strands of one cluster and the animation they run. On its first frame the cluster fans its
// strands out from the authored splines and drops every node onto the customer's head (the only
// ray casts it ever makes); from then on brushing only moves progress values.
//
// Two animations: straightening (a tangled start to the combed line, the first swirl step) and the
// swirl (the combed line through every swirl step to the finished curl). Past its completion
// threshold a cluster finishes by itself. While it is the selection, its guide line pulses.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "game/character/kurlos/kurlo.h"
#include "game/character/kurlos/kurlo_target.h"
#include "game/character/kurlos/kurlos_animation_step.h"

namespace eng {
class Material;
class Spline;
}  // namespace eng

namespace kurlos {

class KurlosAnimationSettings;

class KurlosAnimation : public eng::Component {
    KURLOS_COMPONENT(KurlosAnimation, eng::Component)

public:
    eng::Ref<eng::SceneObject> TangledStartingPositions;  // parent of the tangled-start steps
    eng::Ref<eng::SceneObject> AnimationStepsHolder;      // parent of the swirl steps, in swirl order
    eng::Ref<eng::SceneObject> HairsHolder;               // the strands are made under it
    eng::Ref<KurloTarget> Target;                         // the guide line, if any
    std::string KurloTemplate;                            // address of the strand template
    int HairsCount = 0;
    bool MessyRandom = false;   // revenge customers arrive with wild strands
    bool StartTangled = false;  // the level combs the strands before curling them

    static void Describe(eng::Fields<KurlosAnimation>& f);

    // The offset from the middle strand of strand `index` of `count`: 5 strands -2..2, 4 -2..1.
    static int StrandOffset(int index, int count) { return index - count / 2; }

    void SetHairMaterial(std::shared_ptr<eng::Material> material);
    const std::shared_ptr<eng::Material>& HairMaterial() const { return hairMaterial; }

    // Builds every strand's paths (the ray casts); the first frame does it when nobody has.
    void SetUpKurlos();
    void SetUpKurlos(const KurlosAnimationSettings& settings, const HeadCast& cast = {});
    // Choose the running animation; progress starts afresh and a running autocomplete stops.
    void SetForStraightening();
    void SetForSwirl();

    bool IsInRange(const glm::vec3& point, float radius) const;
    void Interact(const glm::vec3& point, float radius, float delta);
    void Interact(float delta);
    // Mean of the strands' progress; a cluster without strands reads 1.
    float GetProgress() const;
    bool IsCompleted() const { return completed; }
    bool IsAutocompleting() const { return autocomplete.IsRunning(); }
    // Length of the running animation's goal spline; the tools divide brush travel by it.
    float Length() const;
    eng::Spline* GetLastSpline() const;
    void ShowTarget(bool show);
    // The selection highlight: the guide shows and its colour pulses, or goes back to normal.
    void SetActiveTarget(bool active);
    bool IsTargetPulsing() const { return activeTargetTween.IsActive(); }

    const std::vector<eng::Ref<Kurlo>>& Kurlos() const { return kurlos; }
    const std::vector<eng::Ref<KurlosAnimationStep>>& SwirlSteps() const { return swirlAnimationSteps; }
    const std::vector<eng::Ref<KurlosAnimationStep>>& TangledStarts() const { return tangledStarts; }
    // Per strand, one path per swirl step; per strand, its tangled start.
    const std::vector<std::vector<KurloPath>>& SwirlPaths() const { return swirlAnimationStepsSamples; }
    const std::vector<KurloPath>& TangledPaths() const { return tangledStartSamples; }
    const glm::vec4& NormalTargetColor() const { return normalTargetColor; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CollectSteps();
    void CreateStrands();
    void SetAnimation();
    void EnsurePaths();
    void CheckCompletion();
    eng::Sequence Autocomplete();
    float CompleteThreshold(const KurlosAnimationSettings& settings) const;

    std::vector<eng::Ref<KurlosAnimationStep>> tangledStarts;
    std::vector<KurloPath> tangledStartSamples;
    std::vector<eng::Ref<KurlosAnimationStep>> swirlAnimationSteps;
    std::vector<std::vector<KurloPath>> swirlAnimationStepsSamples;
    std::vector<std::vector<KurloPath>> currentAnimationStepsSamples;
    eng::Ref<KurlosAnimationStep> lastAnimationStep;
    std::vector<eng::Ref<Kurlo>> kurlos;
    bool completed = false;
    bool pathsBuilt = false;
    std::shared_ptr<eng::Material> hairMaterial;
    glm::vec4 normalTargetColor{1.0f};
    eng::TweenHandle activeTargetTween;
    eng::SequenceHandle autocomplete;
};

}  // namespace kurlos
