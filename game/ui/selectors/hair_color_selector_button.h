#pragma once
// A strip button for a hair colour: a swatch tinted with the colour's icon colour instead of a
// picture.

#include "game/ui/selectors/kurlos_selector_button.h"

namespace kurlos {

class HairColorSelectorButton : public KurlosSelectorButton {
    KURLOS_COMPONENT(HairColorSelectorButton, KurlosSelectorButton)

public:
    eng::Ref<eng::ui::UIImage> ColorImage;

    static void Describe(eng::Fields<HairColorSelectorButton>& f) {
        f("ColorImage", &HairColorSelectorButton::ColorImage);
    }

protected:
    void ShowIcon(const DisplayableSelectorData& data) override;
};

}  // namespace kurlos
