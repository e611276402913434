#pragma once
// The head accessories phase's screen: the strip of head accessories.

#include "game/phases/item_choice_screen.h"

namespace kurlos {

class AccessoriesScreen : public ItemChoiceScreen {
    KURLOS_COMPONENT(AccessoriesScreen, ItemChoiceScreen)

public:
    KurlosSelector* AccessoriesSelector() const { return Selector.Get(); }

    static void Describe(eng::Fields<AccessoriesScreen>& f) {
        f("AccessoriesSelector", &AccessoriesScreen::Selector);
    }
};

}  // namespace kurlos
