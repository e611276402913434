/*
 * Swaps the image's sprite between two addresses; SetState finds the image itself if Awake has
 * not.
 */
#include "toolkit/ui/toggle_button.h"

namespace kurlos {

KURLOS_REGISTER(ToggleButton)

void ToggleButton::SetState(bool on) {
    if (!buttonImage) buttonImage = GetComponent<eng::ui::UIImage>();
    if (buttonImage) buttonImage->Sprite = on ? OnImage : OffImage;
}

}  // namespace kurlos
