/*
 * Tints the button's swatch from the hair colour record behind its item.
 */
#include "game/ui/selectors/hair_color_selector_button.h"

#include "game/character/hair_color_object.h"
#include "game/character/item_data.h"

namespace kurlos {

KURLOS_REGISTER(HairColorSelectorButton)

void HairColorSelectorButton::ShowIcon(const DisplayableSelectorData& data) {
    auto colour = LoadItemData<HairColorObject>(data.Item.get());
    // Without an image or a colour record the swatch keeps its previous tint.
    if (ColorImage && colour) ColorImage->Color = colour->IconColor;
}

}  // namespace kurlos
