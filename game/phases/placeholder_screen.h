#pragma once
// Stands in for a screen the customer screen opens (the shop, the album) until that screen is
// built: a title and a back button, so the way there and back runs as it will for the real one.

#include "engine/ui/button.h"
#include "toolkit/ui/ui_screen.h"

namespace kurlos {

class PlaceholderScreen : public UIScreen {
    KURLOS_COMPONENT(PlaceholderScreen, UIScreen)
public:
    eng::Ref<eng::ui::Button> BackButton;

    // The phase that opens it holds it by scene reference; a shop and an album placeholder would
    // collide in the blackboard, which keeps one object per type.
    void SaveToBlackboard(Blackboard&) override {}

    void EnableButtons() { SetButtons(true); }
    void DisableButtons() { SetButtons(false); }

    static void Describe(eng::Fields<PlaceholderScreen>& f) {
        f("BackButton", &PlaceholderScreen::BackButton);
    }

private:
    void SetButtons(bool interactable) {
        if (BackButton) BackButton->Interactable = interactable;
    }
};

}  // namespace kurlos
