#include "game/phases/kurlos_phase.h"

namespace kurlos {

KURLOS_REGISTER(KurlosPhase)

void KurlosPhase::InjectFromBB() {
    KurlosBrushPhase::InjectFromBB();
    tool = BB().Get<KurlosTool>();
}

void KurlosPhase::PrepareClusters() {
    if (!character) return;
    for (KurlosCluster* cluster : character->GetClusters())
        if (KurlosAnimation* animation = cluster->GetAnimation()) animation->SetForSwirl();
}

}  // namespace kurlos
