#pragma once
// How the bot plays the item-choosing styling phases (hairstyle, accessories, ...), through its
// finger only: it waits for the strip to come up, looks at it, taps one of the items it owns (the
// one she asked for when it is on the screen, else any free one), looks at her, and confirms. An
// empty strip is confirmed as it is.

#include <cstdint>

#include "app/bot_finger.h"
#include "engine/core/object.h"

namespace eng {
class World;
}

namespace kurlos {

class BasePhase;
class ItemChoicePhaseBase;

class ItemChoiceBot {
public:
    explicit ItemChoiceBot(eng::World& world, std::uint32_t seed = 1) : world(&world), random(seed | 1u) {}

    // True when the phase is an item-choosing phase: the bot has acted (or waited) for it this frame.
    bool Act(BasePhase* phase, BotFinger& finger, float dt);

private:
    // Taps an item of the strip; false when none can be reached.
    bool Pick(ItemChoicePhaseBase& phase, BotFinger& finger);

    eng::World* world;
    std::uint32_t random;
    eng::Ref<ItemChoicePhaseBase> playing;
    bool picked = false;
    bool confirmed = false;
    float looked = 0.0f;
};

}  // namespace kurlos
