#pragma once
// The hairstyle phase's screen: the strip of hairstyles.

#include "game/phases/item_choice_screen.h"

namespace kurlos {

class HairstyleScreen : public ItemChoiceScreen {
    KURLOS_COMPONENT(HairstyleScreen, ItemChoiceScreen)

public:
    KurlosSelector* HairstylesSelector() const { return Selector.Get(); }

    static void Describe(eng::Fields<HairstyleScreen>& f) {
        f("HairstylesSelector", &HairstyleScreen::Selector);
    }
};

}  // namespace kurlos
