#pragma once
// Clips the children of its object to the object's rectangle, for drawing and for pointer hits
// alike (a scrolled-away button cannot be pressed). Masks nest: clips intersect.

#include "engine/core/component.h"

namespace eng::ui {

class Mask final : public Component {
    KURLOS_COMPONENT(Mask, Component)

public:
    // The mask's own image is drawn unless this is off; it still catches pointers either way.
    bool ShowMaskGraphic = true;

    static void Describe(Fields<Mask>& f) { f("ShowMaskGraphic", &Mask::ShowMaskGraphic); }
};

}  // namespace eng::ui
