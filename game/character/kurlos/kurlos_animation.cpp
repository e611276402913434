/*
 * Builds a cluster's strands and their node paths, then plays one of two path sequences on them as
 * brushing feeds in progress. Awake gathers the steps and creates the strands, and Start makes
 * sure the paths exist and picks the sequence. The chosen sequence is copied to the strands by
 * SetAnimation, which also lays the guide along the goal step. Brushing through Interact ends in
 * CheckCompletion, which hides the guide and starts a sequence that brings the strands to the end.
 * Path lists are indexed by strand, in the same order as kurlos.
 */
#include "game/character/kurlos/kurlos_animation.h"

#include <algorithm>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/curves/spline.h"
#include "engine/render/material.h"
#include "game/character/kurlos/kurlos_animation_settings.h"
#include "toolkit/core/settings_or_default.h"

namespace kurlos {

KURLOS_REGISTER(KurlosAnimation)

namespace {

const KurlosAnimationSettings& Settings() {
    return SettingsOrDefault(KurlosAnimationSettings::GlobalInstance());
}

void CollectStepsUnder(const eng::Ref<eng::SceneObject>& holder,
                       std::vector<eng::Ref<KurlosAnimationStep>>& out) {
    // Emptied before the holder is checked, so a missing holder leaves no steps rather than old
    // ones.
    out.clear();
    if (!holder) return;
    for (KurlosAnimationStep* step : holder->GetComponentsInChildren<KurlosAnimationStep>(true))
        out.emplace_back(step);
}

}  // namespace

void KurlosAnimation::Describe(eng::Fields<KurlosAnimation>& f) {
    f("TangledStartingPositions", &KurlosAnimation::TangledStartingPositions);
    f("AnimationStepsHolder", &KurlosAnimation::AnimationStepsHolder);
    f("HairsHolder", &KurlosAnimation::HairsHolder);
    f("KurloTarget", &KurlosAnimation::Target);
    f("KurloTemplate", &KurlosAnimation::KurloTemplate);
    f("HairsCount", &KurlosAnimation::HairsCount);
    f("MessyRandom", &KurlosAnimation::MessyRandom);
    f("StartTangled", &KurlosAnimation::StartTangled);
}

void KurlosAnimation::Awake() {
    CollectSteps();
    CreateStrands();
    // Read from the template, not from the guide's own instance, because the highlight overwrites
    // the colour of that instance and this value is what SetActiveTarget restores.
    if (Target && Target->Material) normalTargetColor = Target->Material->GetColor("_Color");
    ShowTarget(false);
}

void KurlosAnimation::Start() {
    EnsurePaths();
    if (StartTangled)
        SetForStraightening();
    else
        SetForSwirl();
}

void KurlosAnimation::OnDestroy() {
    activeTargetTween.Kill();
    autocomplete.Stop();
}

void KurlosAnimation::CollectSteps() {
    CollectStepsUnder(TangledStartingPositions, tangledStarts);
    CollectStepsUnder(AnimationStepsHolder, swirlAnimationSteps);
}

void KurlosAnimation::CreateStrands() {
    kurlos.clear();
    if (HairsCount <= 0) return;
    eng::SceneObject* holder = HairsHolder ? HairsHolder.Get() : &Owner();
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    if (!db || KurloTemplate.empty()) {
        eng::Log::Error("The kurlos " + Owner().Name() + " have no strand template.", this);
        return;
    }
    for (int i = 0; i < HairsCount; ++i) {
        eng::SceneObject* strand = db->Instantiate(KurloTemplate, *holder->GetScene(), holder);
        // Any failure ends the loop but keeps the strands already made, so kurlos can hold fewer
        // than HairsCount. Later code therefore counts kurlos, not HairsCount.
        if (!strand) return;
        Kurlo* kurlo = strand->GetComponent<Kurlo>();
        if (!kurlo) {
            eng::Log::Error("The strand template " + KurloTemplate + " has no Kurlo on its root.", this);
            GetWorld().DestroyImmediate(*strand);
            return;
        }
        // Clears whatever transform the template's root carries, so that every strand shares the
        // holder's frame.
        strand->SetLocalPosition(glm::vec3(0.0f));
        strand->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        strand->SetLocalScale(glm::vec3(1.0f));
        // Covers a material given before the strands existed. SetHairMaterial reaches only those
        // already in the list.
        if (hairMaterial) kurlo->SetMaterial(hairMaterial);
        kurlos.emplace_back(kurlo);
    }
}

void KurlosAnimation::SetHairMaterial(std::shared_ptr<eng::Material> material) {
    hairMaterial = std::move(material);
    for (const auto& kurlo : kurlos)
        if (kurlo) kurlo->SetMaterial(hairMaterial);
}

// Paths built before the strands existed (the cluster set up while still inactive) fit none of them.
void KurlosAnimation::EnsurePaths() {
    // Once the counts match, paths and their random draws are kept, so switching between
    // straightening and swirl shows the same strands.
    if (!pathsBuilt || swirlAnimationStepsSamples.size() != kurlos.size()) SetUpKurlos();
}

void KurlosAnimation::SetUpKurlos() {
    SetUpKurlos(Settings());
}

void KurlosAnimation::SetUpKurlos(const KurlosAnimationSettings& settings, const HeadCast& cast) {
    pathsBuilt = true;
    const int strands = static_cast<int>(kurlos.size());
    const int steps = static_cast<int>(swirlAnimationSteps.size());
    swirlAnimationStepsSamples.assign(static_cast<size_t>(strands), {});
    tangledStartSamples.assign(static_cast<size_t>(strands), {});
    for (int i = 0; i < strands; ++i) {
        const int offset = StrandOffset(i, strands);
        auto& paths = swirlAnimationStepsSamples[static_cast<size_t>(i)];
        for (int j = 0; j < steps; ++j) {
            // A lone step is the goal itself.
            const float t =
                steps > 1 ? glm::clamp(static_cast<float>(j) / static_cast<float>(steps - 1), 0.0f, 1.0f)
                          : 1.0f;
            // A tidy cluster converges on the goal: the spread falls from randomSpace at the first
            // step to zero at the last. With five steps t runs 0, 0.25, 0.5, 0.75, 1, so the third
            // step gets half the spread.
            float random = settings.randomSpace * (1.0f - t);
            float vertical = 0.0f;
            if (MessyRandom) {
                // A messy cluster moves from randomSpace to messyRandomSpace instead, and gains
                // height on the way. With 2 and 6, the middle step at t 0.5 gets 2 + 0.5 * 4 = 4.
                random = settings.randomSpace + t * (settings.messyRandomSpace - settings.randomSpace);
                vertical = t * settings.messyRandomVerticalSpace;
            }
            // A step that has gone still adds an empty path, which keeps path j matched to step j.
            KurlosAnimationStep* step = swirlAnimationSteps[static_cast<size_t>(j)].Get();
            paths.push_back(
                step ? step->GetNodesForOffset(settings, offset, random, vertical, std::nullopt, cast)
                     : KurloPath{});
        }

        // These two are ranges rather than shifts: GetNodesForOffset draws the sideways shift
        // between -a and a, and the lift between 0 and b.
        const float a =
            eng::Random::Range(settings.tangledStartRandomSpaceMin, settings.tangledStartRandomSpaceMax);
        const float b =
            eng::Random::Range(settings.tangledStartRandomSpaceMin, settings.tangledStartRandomSpaceMax);
        KurloPath& tangled = tangledStartSamples[static_cast<size_t>(i)];
        if (tangledStarts.empty() || paths.empty() || paths.front().empty()) {
            // Nothing to start tangled from: the strand starts combed.
            tangled = paths.empty() ? KurloPath{} : paths.front();
            continue;
        }
        // Picked anew for each strand, so neighbours may start from different tangled shapes.
        const int pick = eng::Random::Range(0, static_cast<int>(tangledStarts.size()) - 1);
        KurlosAnimationStep* start = tangledStarts[static_cast<size_t>(pick)].Get();
        // The strand's first combed node is passed as the start, which ties the tangled shape to
        // that strand's own root instead of to where the shape was authored.
        tangled = start ? start->GetNodesForOffset(settings, offset, a, b, paths.front().front(), cast)
                        : paths.front();
    }
}

void KurlosAnimation::SetForStraightening() {
    EnsurePaths();
    currentAnimationStepsSamples.assign(kurlos.size(), {});
    for (size_t i = 0; i < kurlos.size(); ++i) {
        auto& steps = currentAnimationStepsSamples[i];
        // Order matters: the tangled path is where progress begins and the combed one is its goal.
        // Without swirl steps the list holds a single empty path.
        steps.push_back(tangledStartSamples[i]);
        if (!swirlAnimationStepsSamples[i].empty()) steps.push_back(swirlAnimationStepsSamples[i].front());
    }
    // Straightening ends at the first swirl step, while the swirl ends at the last. The guide and
    // Length both follow this choice, so it must be set before SetAnimation runs.
    lastAnimationStep = swirlAnimationSteps.empty() ? nullptr : swirlAnimationSteps.front();
    SetAnimation();
}

void KurlosAnimation::SetForSwirl() {
    EnsurePaths();
    currentAnimationStepsSamples = swirlAnimationStepsSamples;
    lastAnimationStep = swirlAnimationSteps.empty() ? nullptr : swirlAnimationSteps.back();
    SetAnimation();
}

void KurlosAnimation::SetAnimation() {
    // A cluster set up again starts over: an autocomplete still running would finish it by itself.
    autocomplete.Stop();
    completed = false;
    for (size_t i = 0; i < kurlos.size(); ++i)
        if (kurlos[i] && i < currentAnimationStepsSamples.size())
            kurlos[i]->SetUp(currentAnimationStepsSamples[i]);
    // Offset 0 and zero ranges give the plain middle line with no random spread, so the guide
    // shows the authored goal. Without a goal step the guide keeps its earlier nodes.
    if (Target && lastAnimationStep)
        Target->SetNodes(lastAnimationStep->GetNodesForOffset(Settings(), 0, 0.0f, 0.0f, std::nullopt));
}

bool KurlosAnimation::IsInRange(const glm::vec3& point, float radius) const {
    for (const auto& kurlo : kurlos)
        if (kurlo && kurlo->IsInRange(point, radius)) return true;
    return false;
}

void KurlosAnimation::Interact(const glm::vec3& point, float radius, float delta) {
    for (const auto& kurlo : kurlos)
        if (kurlo) kurlo->Interact(point, radius, delta);
    CheckCompletion();
}

void KurlosAnimation::Interact(float delta) {
    for (const auto& kurlo : kurlos)
        if (kurlo) kurlo->Interact(delta);
    CheckCompletion();
}

float KurlosAnimation::GetProgress() const {
    float sum = 0.0f;
    int count = 0;
    for (const auto& kurlo : kurlos) {
        // A strand that has gone counts neither in the sum nor in the number: 0.2 and 0.6 beside a
        // lost third strand give 0.4.
        if (!kurlo) continue;
        sum += kurlo->GetProgress();
        ++count;
    }
    // Reading 1 for an empty cluster also lets the autocomplete loop end at once.
    return count > 0 ? sum / static_cast<float>(count) : 1.0f;
}

float KurlosAnimation::CompleteThreshold(const KurlosAnimationSettings& settings) const {
    return MessyRandom ? settings.messyCompletePercent : settings.completePercent;
}

void KurlosAnimation::CheckCompletion() {
    // The completed flag makes the steps below run once per animation; SetAnimation clears it.
    // Progress equal to the threshold is enough.
    if (completed || GetProgress() < CompleteThreshold(Settings())) return;
    completed = true;
    ShowTarget(false);
    autocomplete.Stop();
    // An inactive cluster is still marked completed, but no sequence is started for it.
    if (Owner().ActiveInHierarchy()) autocomplete = StartSequence(Autocomplete());
}

eng::Sequence KurlosAnimation::Autocomplete() {
    while (GetProgress() < 1.0f) {
        // Scaled by frame time, so the pace does not depend on the frame rate: strength 2 over a
        // 0.02 second frame gives 0.04. The settings are read each frame, so a change applies to a
        // running autocomplete.
        const float delta = Settings().autocompleteStrength * GetWorld().Time().deltaTime;
        for (const auto& kurlo : kurlos)
            if (kurlo) kurlo->Interact(delta);
        co_await eng::Wait::NextFrame();
    }
}

float KurlosAnimation::Length() const {
    eng::Spline* spline = GetLastSpline();
    return spline ? spline->Length() : 0.0f;
}

eng::Spline* KurlosAnimation::GetLastSpline() const {
    return lastAnimationStep ? lastAnimationStep->GetSpline() : nullptr;
}

void KurlosAnimation::ShowTarget(bool show) {
    if (Target) Target->Owner().SetActive(show);
}

void KurlosAnimation::SetActiveTarget(bool active) {
    // The guide is shown for both values: false means visible in its normal colour, not hidden.
    // Hiding it takes ShowTarget(false).
    ShowTarget(true);
    // Stopped before any colour is written, as a pulse still running would overwrite the alpha set
    // below.
    activeTargetTween.Kill();
    activeTargetTween = {};
    if (!Target) return;
    const std::shared_ptr<eng::Material> material = Target->GetMaterial();
    if (!active) {
        if (material) material->SetColor("_Color", normalTargetColor);
        return;
    }
    if (!material) return;
    const KurlosAnimationSettings& settings = Settings();
    glm::vec4 color = settings.activeTargetColor;
    // Sets the low or high end from which the pulse starts: a colour alpha of 0.8 with a factor of
    // 0.5 starts at 0.4 and heads for activeTargetFadeIn.
    color.a *= settings.activeTargetFadeOut;
    material->SetColor("_Color", color);
    // The pulse reaches the colour through the guide, never holding its material: it lives and
    // dies with the guide.
    eng::Ref<KurloTarget> guide = Target;
    auto alpha = [guide] {
        return guide && guide->GetMaterial() ? guide->GetMaterial()->GetColor("_Color").a : 0.0f;
    };
    auto setAlpha = [guide](const float& value) {
        if (!guide || !guide->GetMaterial()) return;
        // The colour is read afresh and only its alpha replaced, so the pulse leaves red, green
        // and blue alone.
        glm::vec4 c = guide->GetMaterial()->GetColor("_Color");
        c.a = value;
        guide->GetMaterial()->SetColor("_Color", c);
    };
    // The guide is passed as the tween's target, which is what lets KurloTarget::OnDestroy find
    // and kill the pulse. Otherwise it swings back and forth until SetActiveTarget or OnDestroy
    // here kills it.
    activeTargetTween = eng::Tweens::Float(alpha, setAlpha, settings.activeTargetFadeIn,
                                           settings.activeTargetAnimationDuration, Target.Get())
                            .SetEase(eng::Ease::InOutQuad)
                            .SetLoops(-1, eng::LoopType::Yoyo);
}

}  // namespace kurlos
