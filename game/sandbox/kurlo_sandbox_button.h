/*
 * One component serves all the sandbox's buttons: Action, set per button, selects what
 * OnButtonClick does.
 */
#pragma once
// The sandbox's buttons, and the developer menu's way in.

#include "engine/core/scene_object.h"
#include "toolkit/ui/button_listener.h"

namespace kurlos {

// A new action needs a case in OnButtonClick and an entry in the name table at the foot of this
// header.
enum class SandboxAction { Open, FrontCamera, LeftCamera, RightCamera, Reset, Straighten, Close };

class KurloSandboxButton : public ButtonListener {
    KURLOS_COMPONENT(KurloSandboxButton, ButtonListener)

public:
    // Open is the default, so a button whose Action is left unset opens the sandbox.
    SandboxAction Action = SandboxAction::Open;
    eng::Ref<eng::SceneObject> DevMenu;  // closed when the sandbox opens

    static void Describe(eng::Fields<KurloSandboxButton>& f) {
        f("Action", &KurloSandboxButton::Action);
        f("DevMenu", &KurloSandboxButton::DevMenu);
    }

protected:
    void OnButtonClick() override;
};

}  // namespace kurlos

KURLOS_ENUM_NAMES(kurlos::SandboxAction, {"Open", kurlos::SandboxAction::Open},
                  {"FrontCamera", kurlos::SandboxAction::FrontCamera},
                  {"LeftCamera", kurlos::SandboxAction::LeftCamera},
                  {"RightCamera", kurlos::SandboxAction::RightCamera},
                  {"Reset", kurlos::SandboxAction::Reset}, {"Straighten", kurlos::SandboxAction::Straighten},
                  {"Close", kurlos::SandboxAction::Close})
