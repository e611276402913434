#include "game/phases/kurlos_phase.h"

namespace kurlos {

KURLOS_REGISTER(KurlosPhase)

void KurlosPhase::InjectFromBB() {
    KurlosBrushPhase::InjectFromBB();
    tool = BB().Get<KurlosTool>();
}

void KurlosPhase::PrepareClusters() {
    if (!character) return;
    // A cluster that has not run yet lays its strands and starts its swirl on its first frame; set
    // up before that it would have no strands to set up.
    for (KurlosCluster* cluster : character->GetClusters())
        if (KurlosAnimation* animation = cluster->GetAnimation();
            animation && animation->IsActiveAndEnabled())
            animation->SetForSwirl();
}

}  // namespace kurlos
