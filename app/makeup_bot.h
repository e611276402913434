#pragma once
// How the bot plays the bonus choice and the makeup, through its finger only. On the choice
// screen it waits for the buttons to land and taps makeup. In the makeup it opens each tab in turn
// (eyes, lips, stickers), taps an item of the tab's strip, then strokes back and forth across the
// part of her face the item belongs on, row after row, slowly enough that the dots of paint meet;
// after the last tab it confirms.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "app/bot_finger.h"
#include "engine/core/object.h"
#include "game/makeup/makeup_object.h"

namespace eng {
class World;
}

namespace kurlos {

class BasePhase;
class MakeupPhase;
class RvChoicePhase;

class MakeupBot {
public:
    explicit MakeupBot(eng::World& world, std::uint32_t seed = 1) : world(&world), random(seed | 1u) {}

    // True when the phase is the choice or the makeup: the bot has acted (or waited) this frame.
    bool Act(BasePhase* phase, BotFinger& finger, float dt);

private:
    enum class Stage { OpenTab, PickItem, Stroke, Confirm };

    void Choose(RvChoicePhase& phase, BotFinger& finger, float dt);
    void Paint(MakeupPhase& phase, BotFinger& finger, float dt);
    void Restart();
    void NextLayer();
    // Screen points over the open layer's item, in rows across it, that a finger reaches.
    std::vector<glm::vec2> PathOverLayer(MakeupLayerType type) const;

    eng::World* world;
    std::uint32_t random;
    eng::Ref<BasePhase> playing;
    float looked = 0.0f;
    int layer = 0;
    Stage stage = Stage::OpenTab;
    std::vector<glm::vec2> path;
    float along = 0.0f;  // points of the path passed
    float held = 0.0f;
};

}  // namespace kurlos
