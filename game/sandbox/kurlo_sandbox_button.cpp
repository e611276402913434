/*
 * Turns a click into one sandbox call, chosen by the button's Action. Open is handled first
 * because it must work when no sandbox exists. The other actions go to the running instance and do
 * nothing without one.
 */
#include "game/sandbox/kurlo_sandbox_button.h"

#include "game/sandbox/kurlo_sandbox.h"

namespace kurlos {

KURLOS_REGISTER(KurloSandboxButton)

void KurloSandboxButton::OnButtonClick() {
    if (Action == SandboxAction::Open) {
        if (eng::SceneObject* menu = DevMenu.Get()) menu->SetActive(false);
        KurloSandbox::Open(GetWorld());
        return;
    }
    KurloSandbox* sandbox = KurloSandbox::Instance();
    if (!sandbox) return;
    switch (Action) {
        case SandboxAction::FrontCamera:
            sandbox->ShowCamera(SandboxCamera::Front);
            break;
        case SandboxAction::LeftCamera:
            sandbox->ShowCamera(SandboxCamera::Left);
            break;
        case SandboxAction::RightCamera:
            sandbox->ShowCamera(SandboxCamera::Right);
            break;
        case SandboxAction::Reset:
            sandbox->ResetSwirl();
            break;
        case SandboxAction::Straighten:
            sandbox->ToggleStraightening();
            break;
        case SandboxAction::Close:
            sandbox->Close();
            break;
        // Already handled above; listed so that the switch names every action.
        case SandboxAction::Open:
            break;
    }
}

}  // namespace kurlos
