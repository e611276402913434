/*
 * Passes the zoom to the manager and ends when its sequence does; if no manager can be had, it
 * ends at once.
 */
#include "framework/transitions/zoomable_transition.h"

#include "framework/cameras/zoomable_manager.h"

namespace kurlos {

KURLOS_REGISTER(ZoomableTransition)

eng::Sequence ZoomableTransition::GetTransitionSequence() {
    ZoomableManager* zoom = ZoomableManager::CreateZoomableManagerIfDoesntExist();
    if (!zoom) co_return;
    if (HasCustomZoom)
        co_await zoom->Zoom(ZoomData, Duration);
    else
        co_await zoom->Zoom(Duration);
}

}  // namespace kurlos
