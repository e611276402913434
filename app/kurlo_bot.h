#pragma once
// How the bot plays the kurlo phases, through its finger only. In the selection it looks at the
// strip, taps one of the clusters that fit the place (not always the first) and confirms, place
// after place. In the combing and the drawing it traces each cluster's goal line on the screen,
// back and forth, holding the finger down until the cluster finishes itself, then takes the next.

#include <cstdint>
#include <vector>

#include "app/bot_finger.h"
#include "engine/core/object.h"

namespace eng {
class World;
}

namespace kurlos {

class BasePhase;
class KurlosBrushTool;
class KurlosCluster;
class KurlosSelectionPhase;

class KurloBot {
public:
    explicit KurloBot(eng::World& world, std::uint32_t seed = 1) : world(&world), random(seed | 1u) {}

    // True when the phase is a kurlo phase: the bot has acted (or waited) for it this frame.
    bool Act(BasePhase* phase, BotFinger& finger, float dt);

private:
    void Select(BotFinger& finger, float dt);
    void Brush(KurlosBrushTool& tool, BotFinger& finger, float dt);
    // The part of the cluster's goal line the finger can reach on the screen, as the finger must
    // trace it; empty when it cannot be reached.
    std::vector<glm::vec2> GoalOnScreen(KurlosCluster& cluster) const;

    eng::World* world;
    std::uint32_t random;
    // Selection: the place being filled and what was done there.
    int place = -1;
    bool picked = false;
    float looked = 0.0f;
    // Brushing: the cluster under the finger and where along its line the finger is.
    eng::Ref<KurlosCluster> tracing;
    float held = 0.0f;
    float along = 0.0f;  // 0..2: out along the line, then back
};

}  // namespace kurlos
