#pragma once
// The kurlo phases that brush: the camera walks the customer's camera positions that have
// clusters, the brush works on that position's clusters, the bar fills, an emoji pops at each
// finished cluster's root and the hand hint traces the next one. The drawing phase curls from the
// first position on; the straightening phase combs from the last one back.

#include <string>
#include <vector>

#include "game/flow/emoji_particles.h"
#include "game/phases/kurlos_screen.h"
#include "game/phases/kurlos_styling_phase.h"
#include "game/tools/character_interaction.h"
#include "game/tools/kurlos/kurlos_brush_tool.h"

namespace kurlos {

class KurlosBrushPhase : public KurlosStylingPhase {
    KURLOS_COMPONENT(KurlosBrushPhase, KurlosStylingPhase)
public:
    void InjectFromBB() override;

protected:
    virtual KurlosBrushTool* Tool() const = 0;
    // The straightening phase walks the camera positions from the last to the first.
    virtual bool ReversedWalk() const = 0;
    // The drawing phase starts every cluster's swirl here.
    virtual void PrepareClusters() {}

    eng::Sequence OnEnter() override;
    eng::Sequence OnExit() override;
    void OnPhaseReset() override;

private:
    void OnClusterComplete();
    void SetTutorialCluster();
    void OnWalkComplete();
    void ShowPhaseTutorial();
    void HidePhaseTutorial();
    // The hand hint traces this cluster next.
    void PointHandAt(KurlosCluster* cluster);
    // Finished clusters over all clusters of the customer, every camera position counted.
    float CustomerProgress() const;
    // The id of the camera position the walk is at; empty outside a walk.
    std::string WalkedCameraPosition() const;

    eng::Ref<CharacterInteraction> characterInteraction;
    eng::Ref<KurlosScreen> screen;
    eng::Ref<EmojiParticles> emojiParticles;
    std::vector<eng::Subscription> listeners;
};

}  // namespace kurlos
