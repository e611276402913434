#pragma once
// A group of strands placed on the head, at the root of a cluster template: its strand animation
// and its decoration spots.

#include "engine/core/component.h"
#include "game/character/kurlos/kurlos_animation.h"
#include "game/character/kurlos/kurlos_decorations.h"

namespace kurlos {

class KurlosCluster : public eng::Component {
    KURLOS_COMPONENT(KurlosCluster, eng::Component)

public:
    eng::Ref<KurlosAnimation> Animation;
    eng::Ref<KurlosDecorations> Decorations;

    // The ones named by the template, else the first below the cluster.
    KurlosAnimation* GetAnimation();
    KurlosDecorations* GetDecorations();

    static void Describe(eng::Fields<KurlosCluster>& f) {
        f("KurlosAnimation", &KurlosCluster::Animation);
        f("KurlosDecorations", &KurlosCluster::Decorations);
    }
};

}  // namespace kurlos
