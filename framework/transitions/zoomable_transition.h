#pragma once
// Moves the main camera to a stored pose (or back to its start pose) and waits for it to arrive.

#include "framework/cameras/zoom_data.h"
#include "framework/transitions/transition.h"

namespace kurlos {

class ZoomableTransition : public ITransition {
    KURLOS_OBJECT(ZoomableTransition, ITransition)
public:
    bool HasCustomZoom = false;
    ::kurlos::ZoomData ZoomData;
    float Duration = 0.0f;

    eng::Sequence GetTransitionSequence() override;

    static void Describe(eng::Fields<ZoomableTransition>& f) {
        f("HasCustomZoom", &ZoomableTransition::HasCustomZoom);
        f("ZoomData", &ZoomableTransition::ZoomData);
        f("Duration", &ZoomableTransition::Duration);
    }
};

}  // namespace kurlos
