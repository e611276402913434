#pragma once
// How the bot plays the hair colouring, through its finger only: it looks at the strip, flicks it
// sideways with a quick drag and lets go, waits for the strip to glide out and snap onto a colour,
// looks at the new colour on her hair, and taps confirm.

#include <cstdint>

#include "app/bot_finger.h"

namespace eng {
class World;
}

namespace kurlos {

class BasePhase;
class HairColoringPhase;

class HairColorBot {
public:
    explicit HairColorBot(eng::World& world, std::uint32_t seed = 1) : world(&world), random(seed | 1u) {}

    // True when the phase is the colouring: the bot has acted (or waited) for it this frame.
    bool Act(BasePhase* phase, BotFinger& finger, float dt);

private:
    enum class Step { Look, Fling, Settle, Confirm, Done };

    void Play(HairColoringPhase& phase, BotFinger& finger, float dt);

    eng::World* world;
    std::uint32_t random;
    const HairColoringPhase* playing = nullptr;
    Step step = Step::Look;
    float waited = 0.0f;
    int flingFrame = 0;
    float flingDirection = 1.0f;
    int flingFrames = 6;
};

}  // namespace kurlos
