/*
 * Fetches a cluster's animation and decorations, searching the objects below it only while the
 * reference is empty, so one named by the template wins and a found one is kept.
 */
#include "game/character/kurlos/kurlos_cluster.h"

#include "game/character/kurlos/kurlos_object.h"

namespace kurlos {

KURLOS_REGISTER(KurlosCluster)
KURLOS_REGISTER(KurlosObject)
KURLOS_REGISTER(KurlosPositionObject)

KurlosAnimation* KurlosCluster::GetAnimation() {
    if (!Animation) Animation = Owner().GetComponentInChildren<KurlosAnimation>(true);
    return Animation.Get();
}

KurlosDecorations* KurlosCluster::GetDecorations() {
    if (!Decorations) Decorations = Owner().GetComponentInChildren<KurlosDecorations>(true);
    return Decorations.Get();
}

}  // namespace kurlos
