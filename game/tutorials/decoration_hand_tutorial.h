#pragma once
// The decoration phase's hand: points at one decoration spot of the cluster being decorated,
// picked at random, where the main camera sees it now. A cluster without spots leaves the hand
// where it was.

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "game/character/kurlos/kurlos_cluster.h"

namespace kurlos {

class DecorationHandTutorial : public eng::Component {
    KURLOS_COMPONENT(DecorationHandTutorial, eng::Component)

public:
    eng::Ref<eng::SceneObject> HandHolder;
    eng::Ref<eng::Camera> Camera;  // the view the spot is seen in; the main camera when unset

    void SetCluster(KurlosCluster* cluster);
    KurlosCluster* CurrentCluster() const { return currentCluster.Get(); }

    static void Describe(eng::Fields<DecorationHandTutorial>& f) {
        f("HandHolder", &DecorationHandTutorial::HandHolder);
        f("Camera", &DecorationHandTutorial::Camera);
    }

private:
    eng::Ref<KurlosCluster> currentCluster;
    eng::Ref<eng::Camera> mainCamera;
};

}  // namespace kurlos
