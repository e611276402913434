/*
 * Turns finger movement into progress on the cluster animations. The interaction events arrive
 * through the base class and end in BrushAt, which finds the clusters under the brush, advances
 * them by the distance moved since the last point, and starts or stops the brushing feedback. A
 * cluster that finishes raises OnClusterComplete, and when none is left to do a delayed sequence
 * raises OnComplete. The smoke particles are handled apart from this, by their own pair of calls.
 */
#include "game/tools/kurlos/kurlos_brush_tool.h"

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "toolkit/ui/ui_feedback.h"

namespace kurlos {

void KurlosBrushTool::OnStartInteraction() {
    // Without this the jump from the end of the last stroke to the new touch would count as
    // brushed distance.
    if (InteractionTool) BeginStroke(InteractionTool->InteractionHit().point);
}

void KurlosBrushTool::OnInteract() {
    if (InteractionTool) BrushAt(InteractionTool->InteractionHit().point);
}

void KurlosBrushTool::OnStopInteract() {
    StopBrushing();
}

void KurlosBrushTool::ShowTarget(bool show) {
    for (const auto& cluster : kurlosClusters)
        if (cluster)
            if (KurlosAnimation* animation = cluster->GetAnimation()) animation->ShowTarget(show);
}

void KurlosBrushTool::OnDisable() {
    completionDelay.Stop();
    // Comes before the base call, which empties the cluster list, so listeners to the stop event
    // still find the clusters there.
    StopBrushing();
    CharacterTool::OnDisable();
}

void KurlosBrushTool::BrushAt(const glm::vec3& point) {
    const KurlosBrushValues& brush = Brush();
    // Collected before any animation moves, so one pass decides between stopping and starting the
    // feedback. Finished clusters are left out, so brushing over them alone counts as brushing
    // nothing.
    std::vector<KurlosAnimation*> touched;
    for (const auto& cluster : kurlosClusters) {
        KurlosAnimation* animation = cluster ? cluster->GetAnimation() : nullptr;
        if (animation && !animation->IsCompleted() && animation->IsInRange(point, brush.radius))
            touched.push_back(animation);
    }
    if (touched.empty()) {
        StopBrushing();
    } else {
        StartBrushing();
        const float travelled = glm::distance(point, lastInteractionPoint);
        for (const auto& cluster : kurlosClusters) {
            KurlosAnimation* animation = cluster ? cluster->GetAnimation() : nullptr;
            // No null is ever put in touched, so this also skips clusters without an animation
            // before Length() is called.
            if (std::find(touched.begin(), touched.end(), animation) == touched.end()) continue;
            // With 0.2 travelled, a length of 2 and a strength of 1.5, delta is 0.2 / 2 * 1.5 =
            // 0.15.
            const float length = animation->Length();
            // A goal of no length has nothing to measure the brush against: a touch finishes it.
            const float delta = length > 0.0f ? travelled / length * brush.strength : 1.0f;
            if (brush.localInteraction)
                animation->Interact(point, brush.radius, delta);
            else
                animation->Interact(delta);
            if (!animation->IsCompleted()) continue;
            // Set before the event so that a listener to OnClusterComplete can already read it.
            lastCompletedCluster = cluster;
            UiFeedback::PlaySound(brush.completeAreaSFX);
            UiFeedback::PlayHaptic(brush.patchFinishHaptic);
            OnClusterComplete.Invoke();
            if (CompletePercent() >= 1.0f && !completionDelay.IsRunning())
                completionDelay = StartSequence(CompletionDelay());
        }
    }
    // Updated on misses too: moving from 0 to 1 off the hair and then to 1.1 onto it counts 0.1,
    // not 1.1.
    lastInteractionPoint = point;
}

eng::Sequence KurlosBrushTool::CompletionDelay() {
    co_await eng::Wait::Seconds(CompletionDelaySeconds);
    OnComplete.Invoke();
}

void KurlosBrushTool::StartBrushing() {
    // BrushAt calls this on every frame that touches unfinished hair; the flag makes the loops and
    // the event start once per contact.
    if (isBrushing) return;
    isBrushing = true;
    const KurlosBrushValues& brush = Brush();
    UiFeedback::StartHaptic(brush.brushHaptic);
    UiFeedback::StartSoundLoop(brush.brushLoopSFX);
    OnInteractionWithHairStart.Invoke();
}

void KurlosBrushTool::StopBrushing() {
    if (!isBrushing) return;
    isBrushing = false;
    const KurlosBrushValues& brush = Brush();
    UiFeedback::StopHaptic(brush.brushHaptic);
    UiFeedback::StopSoundLoop(brush.brushLoopSFX);
    UiFeedback::PlaySound(brush.brushEndSFX);
    OnInteractionWithHairStop.Invoke();
}

float KurlosBrushTool::CompletePercent() const {
    int working = 0;
    int completed = 0;
    for (const auto& cluster : kurlosClusters) {
        KurlosAnimation* animation = cluster ? cluster->GetAnimation() : nullptr;
        if (!animation) continue;
        ++working;
        if (animation->IsCompleted()) ++completed;
    }
    // Three clusters, one without an animation and one finished, give 1 / 2 = 0.5.
    return working == 0 ? 1.0f : static_cast<float>(completed) / static_cast<float>(working);
}

KurlosCluster* KurlosBrushTool::FirstUncompletedCluster() const {
    for (const auto& cluster : kurlosClusters) {
        KurlosAnimation* animation = cluster ? cluster->GetAnimation() : nullptr;
        if (animation && !animation->IsCompleted()) return cluster.Get();
    }
    return nullptr;
}

void KurlosBrushTool::AddRevengeInteractionParticles(eng::SceneObject* simulationSpace) {
    const std::string& smoke = Brush().particleSmoke;
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    if (smoke.empty() || !db || !InteractionToolController) return;
    eng::SceneObject& holder = InteractionToolController->Owner();
    eng::SceneObject* instance = db->Instantiate(smoke, *holder.GetScene(), &holder);
    if (!instance) return;
    auto* particles = instance->GetComponent<eng::ParticleSystem>();
    if (!particles) {
        eng::Log::Warning("The brush smoke " + smoke + " has no particle system.", this);
        return;
    }
    // Our particles have no space of another object: world space keeps the smoke where it was
    // made, on the head, while the brush moves on.
    particles->Space = eng::SimulationSpace::World;
    revengeInteractionParticles = particles;
    // Only kept here, as the object the smoke is moved under when it is taken from the brush.
    revengeParticlesSpace = simulationSpace;
    InteractionToolController->InteractionParticles = particles;
}

void KurlosBrushTool::RemoveRevengeInteractionParticles() {
    if (!revengeInteractionParticles) return;
    // If the space is gone by now, the smoke stays under the controller's object. Either way it is
    // handed over or left, not destroyed here.
    if (revengeParticlesSpace)
        revengeInteractionParticles->Owner().SetParent(revengeParticlesSpace.Get(), true);
    if (InteractionToolController) InteractionToolController->InteractionParticles = nullptr;
    revengeInteractionParticles = nullptr;
}

}  // namespace kurlos
