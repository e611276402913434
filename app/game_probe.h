#pragma once
// The glue between the app and the running game: what autoplay and screenshots ask of it.

#include "app/autoplay_driver.h"

namespace eng {
class World;
}

namespace kurlos {

GameProbe MakeGameProbe(eng::World& world);

}  // namespace kurlos
