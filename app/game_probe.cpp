#include "app/game_probe.h"

#include <memory>

#include "app/bot_finger.h"
#include "engine/core/world.h"
#include "engine/ui/find_buttons.h"
#include "framework/levels/base_phase.h"
#include "game/flow/kurlos_level_controller.h"
#include "game/phases/customer_phase.h"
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

// What the bot does in each phase. It looks at a waiting screen for a moment, as a player would,
// then taps the button it wants where it is drawn.
struct Player {
    eng::World* world = nullptr;
    BotFinger finger;
    eng::Ref<BasePhase> watching;
    float looked = 0.0f;
    // Long enough to see her request come up in the chat bubble.
    static constexpr float LookSeconds = 2.2f;

    void Act(float dt) {
        finger.Frame();
        KurlosLevelController* controller = KurlosLevelController::Instance();
        BasePhase* phase = controller ? controller->GetCurrentPhase() : nullptr;
        if (phase != watching.Get()) {
            watching = phase;
            looked = 0.0f;
        }
        auto* customer = dynamic_cast<CustomerPhase*>(phase);
        if (!customer || !customer->HasEnteredPhase() || finger.IsDown()) return;
        looked += dt;
        if (looked < LookSeconds) return;
        if (TapButtonEndingWith("/TapToStart")) looked = 0.0f;
    }

    bool TapButtonEndingWith(const std::string& suffix) {
        for (const eng::ui::ButtonOnScreen& b : eng::ui::FindButtons(*world)) {
            const bool matches = b.path.size() >= suffix.size() &&
                                 b.path.compare(b.path.size() - suffix.size(), suffix.size(), suffix) == 0;
            if (matches && b.reachable) return finger.Tap(b.center);
        }
        return false;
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
    probe.progressText = [] {
        KurlosLevelController* controller = KurlosLevelController::Instance();
        if (!controller) return std::string();
        return "now at day " + std::to_string(controller->GetDisplayableCurrentDay()) + ", level " +
               std::to_string(controller->GetDisplayableCurrentLevel());
    };
    auto player = std::make_shared<Player>();
    player->world = &world;
    probe.act = [player](float dt) { player->Act(dt); };
    return probe;
}

}  // namespace kurlos
