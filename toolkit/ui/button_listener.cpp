/*
 * Ties a click subscription to the enabled state: enabling looks the button up and keeps the
 * token, and disabling uses that token to unsubscribe.
 */
#include "toolkit/ui/button_listener.h"

namespace kurlos {

KURLOS_REGISTER(ButtonListener)

void ButtonListener::OnEnable() {
    button = GetComponent<eng::ui::Button>();
    if (eng::ui::Button* b = button.Get()) clickToken = b->OnClick.Subscribe([this] { OnButtonClick(); });
}

void ButtonListener::OnDisable() {
    if (eng::ui::Button* b = button.Get()) b->OnClick.Unsubscribe(clickToken);
    button = eng::Ref<eng::ui::Button>();
}

}  // namespace kurlos
