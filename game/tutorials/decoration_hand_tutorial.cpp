/*
 * Aims a hand at a random decoration spot of a cluster: SetCluster finds the camera, stores the
 * cluster, then turns the spot's world position into a canvas point.
 */
#include "game/tutorials/decoration_hand_tutorial.h"

#include "engine/render/camera.h"
#include "framework/cameras/main_camera.h"
#include "game/tutorials/hand_placement.h"

namespace kurlos {

KURLOS_REGISTER(DecorationHandTutorial)

void DecorationHandTutorial::SetCluster(KurlosCluster* cluster) {
    mainCamera = Camera ? Camera.Get() : FindMainCamera(GetWorld());
    currentCluster = cluster;
    KurlosDecorations* decorations = cluster ? cluster->GetDecorations() : nullptr;
    DecorationLocation* spot = decorations ? decorations->GetRandomDecorationLocation() : nullptr;
    // The cluster is already stored here, so CurrentCluster answers even when the hand stays put.
    if (!spot || !mainCamera || !HandHolder) return;
    eng::SceneObject& place = spot->DecorationHolder ? *spot->DecorationHolder : spot->Owner();
    PlaceHand(*HandHolder, HandPointFor(*HandHolder, *mainCamera, place.Position()));
}

}  // namespace kurlos
