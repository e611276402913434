/*
 * Holds one hair colour for the strip, showing it as an icon tint and a lock picture, and tells
 * the strip how much room to give it.
 */
#include "game/ui/color_palette/color_palette_item.h"

namespace kurlos {

KURLOS_REGISTER(ColorPaletteItem)

void ColorPaletteItem::Describe(eng::Fields<ColorPaletteItem>& f) {
    f("RectTransform", &ColorPaletteItem::RectTransform);
    f("ColorIcon", &ColorPaletteItem::ColorIcon);
    f("LayoutElement", &ColorPaletteItem::LayoutElement);
    f("LockImage", &ColorPaletteItem::LockImage);
}

void ColorPaletteItem::Awake() {
    if (!RectTransform) RectTransform = GetComponent<eng::ui::RectTransform>();
    if (LockImage) LockImage->Owner().SetActive(false);
}

void ColorPaletteItem::SetHairColorObject(std::shared_ptr<::kurlos::HairColorObject> colour) {
    hairColorObject = std::move(colour);
    // A null colour is stored all the same, but the icon keeps its earlier tint.
    if (ColorIcon && hairColorObject) ColorIcon->Color = hairColorObject->IconColor;
}

void ColorPaletteItem::SetLocked(bool locked) {
    isLocked = locked;
    if (LockImage) LockImage->Owner().SetActive(locked);
}

float ColorPaletteItem::PreferredWidth() const {
    // Without a rect the swatch counts as zero wide and adds nothing to the row.
    return RectTransform ? RectTransform->SizeDelta.x : 0.0f;
}

}  // namespace kurlos
