#pragma once
// The glue between the app and the running game: what autoplay and screenshots ask of it.

#include "app/autoplay_driver.h"
#include "app/bot_finger.h"

namespace eng {
class World;
}

namespace kurlos {

// `hand`: where the bot's finger presses go (BotFinger::Hand); empty for the game's input.
GameProbe MakeGameProbe(eng::World& world, BotFinger::Hand hand = {});

}  // namespace kurlos
