/*
 * The click callback captures this, so the subscription made in Awake is dropped in OnDestroy,
 * before the component is gone.
 */
#include "game/ui/settings_button.h"

namespace kurlos {

KURLOS_REGISTER(SettingsButton)

void SettingsButton::Awake() {
    button = GetComponent<eng::ui::Button>();
    if (button)
        clickToken = button->OnClick.Subscribe([this] {
            if (popup) popup->Show();
        });
}

void SettingsButton::OnDestroy() {
    if (button) button->OnClick.Unsubscribe(clickToken);
}

}  // namespace kurlos
