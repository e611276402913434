#pragma once
// Start-up creation for a game service that stands in for a framework base: the base's single
// instance is the one to look for, but the component to add is the game's own type.

#include "toolkit/core/singleton.h"

namespace kurlos {

template <class Game, class Base>
Game* CreateGameServiceIfMissing(bool isPersistent) {
    if (Base* existing = Base::Instance()) return eng::Cast<Game>(existing);
    eng::SceneObject& root = SingletonsRoot(isPersistent);
    eng::SceneObject& holder = root.CreateChild("[" + Game::StaticType().shortName + "]");
    return &holder.template AddComponent<Game>();
}

}  // namespace kurlos
