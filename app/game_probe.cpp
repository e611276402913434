#include "app/game_probe.h"

#include <memory>

#include "engine/core/world.h"
#include "framework/levels/base_phase.h"
#include "game/flow/kurlos_level_controller.h"
#include "game/services/kurlos_inventory.h"

namespace kurlos {
namespace {

// Counts completed levels from the inventory's event; subscribes lazily because the inventory is
// a start-up service that may appear after the probe is made.
struct LevelCounter {
    int completed = 0;
    eng::Ref<KurlosInventory> watched;
    eng::Subscription subscription;

    void Watch() {
        KurlosInventory* inventory = KurlosInventory::Instance();
        if (!inventory || watched.Get() == inventory) return;
        if (!watched) subscription.Release();  // the old inventory and its event are gone
        watched = inventory;
        subscription = eng::Subscription(inventory->OnLevelCompleted, [this](int) { ++completed; });
    }
};

}  // namespace

GameProbe MakeGameProbe(eng::World& world) {
    auto counter = std::make_shared<LevelCounter>();
    counter->Watch();
    GameProbe probe;
    probe.currentPhase = [counter] {
        counter->Watch();
        KurlosLevelController* controller = KurlosLevelController::Instance();
        if (!controller) return std::string("no-controller");
        BasePhase* phase = controller->GetCurrentPhase();
        return controller->GetCurrentLevelId() + "-" + (phase ? phase->Owner().Name() : std::string("none"));
    };
    probe.levelsCompleted = [counter] { return counter->completed; };
    probe.levelSetups = [] {
        KurlosLevelController* controller = KurlosLevelController::Instance();
        return controller ? controller->LevelSetups() : std::uint64_t{0};
    };
    probe.progressText = [] {
        KurlosLevelController* controller = KurlosLevelController::Instance();
        if (!controller) return std::string();
        return "now at day " + std::to_string(controller->GetDisplayableCurrentDay()) + ", level " +
               std::to_string(controller->GetDisplayableCurrentLevel());
    };
    (void)world;
    return probe;
}

}  // namespace kurlos
