#pragma once
// Fades and gates a whole subtree: alpha multiplies down the hierarchy; a non-interactable group
// makes every button below it refuse presses; a group that does not block raycasts lets pointers
// through everything below it.

#include "engine/core/component.h"

namespace eng::ui {

class CanvasGroup final : public Component {
    KURLOS_COMPONENT(CanvasGroup, Component)

public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;

    static void Describe(Fields<CanvasGroup>& f) {
        f("Alpha", &CanvasGroup::Alpha);
        f("Interactable", &CanvasGroup::Interactable);
        f("BlocksRaycasts", &CanvasGroup::BlocksRaycasts);
    }
};

}  // namespace eng::ui
