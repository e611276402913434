#pragma once
// The brush both kurlo tools are: wherever the brush passes over the strands of the current camera
// position's clusters, their nodes move on along the cluster's animation in proportion to the
// distance the brush travelled, divided by the length of the cluster's goal. A cluster that passes
// its threshold finishes by itself; a second after the last one of the position, OnComplete tells
// the camera walk to move on. The drawing tool curls, the straightening tool combs; they differ
// only in the settings they read.

#include <vector>

#include "engine/core/sequence.h"
#include "engine/particles/particle_system.h"
#include "game/character/kurlos/kurlos_brush_values.h"
#include "game/tools/character_tool.h"

namespace kurlos {

class KurlosBrushTool : public CharacterTool {
    KURLOS_COMPONENT(KurlosBrushTool, CharacterTool)
public:
    static constexpr float CompletionDelaySeconds = 1.0f;

    eng::VoidEvent OnClusterComplete;
    eng::VoidEvent OnInteractionWithHairStart;
    eng::VoidEvent OnInteractionWithHairStop;

    // Every camera position with clusters is visited.
    bool CanInteractWithKurlos(const KurlosClusterList& clusters) override { return true; }

    // A stroke starts here: its first brush frame travels no distance.
    void BeginStroke(const glm::vec3& point) { lastInteractionPoint = point; }
    // One brush frame with the brush at this point on the head.
    void BrushAt(const glm::vec3& point);

    bool IsBrushing() const { return isBrushing; }
    // Completed working clusters over working clusters; 1 when there are none.
    float CompletePercent() const;
    KurlosCluster* FirstUncompletedCluster() const;
    KurlosCluster* LastCompletedCluster() const { return lastCompletedCluster.Get(); }
    bool IsCompletionPending() const { return completionDelay.IsRunning(); }

    // Revenge levels: smoke from the brush, left on the head when the styling is done.
    void AddRevengeInteractionParticles(eng::SceneObject* simulationSpace);
    void RemoveRevengeInteractionParticles();
    eng::ParticleSystem* RevengeInteractionParticles() const { return revengeInteractionParticles.Get(); }

protected:
    virtual const KurlosBrushValues& Brush() const = 0;

    void OnStartInteraction() override;
    void OnInteract() override;
    void OnStopInteract() override;
    void ShowTarget(bool show) override;
    // A tool switched off mid-brush leaves no sound, haptic or pending completion behind.
    void OnDisable() override;

private:
    void StartBrushing();
    void StopBrushing();
    eng::Sequence CompletionDelay();

    glm::vec3 lastInteractionPoint{0.0f};
    eng::Ref<KurlosCluster> lastCompletedCluster;
    bool isBrushing = false;
    eng::Ref<eng::ParticleSystem> revengeInteractionParticles;
    eng::Ref<eng::SceneObject> revengeParticlesSpace;
    eng::SequenceHandle completionDelay;
};

}  // namespace kurlos
