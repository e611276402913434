#include "app/game_probe.h"

#include "engine/core/world.h"

namespace kurlos {

GameProbe MakeGameProbe(eng::World& world) {
    GameProbe probe;
    probe.currentPhase = [] { return std::string(); };
    probe.levelsCompleted = [] { return 0; };
    (void)world;
    return probe;
}

}  // namespace kurlos
